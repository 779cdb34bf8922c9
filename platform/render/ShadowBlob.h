#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

// The cheap contact shadow under a car: a soft dark patch whose points are
// dropped straight down onto the ground along the car's length, so it bends
// over crests and dips, and which fades as the car rises (gone at
// `fadeHeight`). The car's own colliders are looked through. Probes that find
// no ground keep their last point, so the shadow does not flicker over a gap.
class ShadowBlob : public Renderer {
public:
    float length = 3.6f;      // along the track, metres
    float width = 1.8f;       // across it (depth)
    int probes = 7;           // rays along the length, at least 3
    float offset = 0.03f;     // height above the ground
    float fadeHeight = 4.0f;  // height at which the shadow has faded out
    float darkness = 0.55f;   // opacity on the ground
    int layerMask = 0xFFFF;   // what counts as ground

    ShadowBlob();
    void Awake() override;
    // Finds the ground under the car; done when the shadow is drawn, since
    // nothing else needs it (headless races draw no frames).
    void ProbeGround();
    void Draw(DrawList& list, const CameraView& camera) override;

    // 1 on the ground, 0 at fadeHeight and above (as of the last LateUpdate).
    float strength() const { return strength_; }
    // Ground point found under probe i (valid once a probe has hit).
    const std::vector<Vec3>& groundPoints() const { return ground_; }

private:
    bool Probe(Vec3 from, Vec3& point, float& distance) const;
    void BuildMesh();

    std::vector<Vec3> ground_;
    std::vector<unsigned char> seen_;
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> indices_;
    float strength_ = 0.0f;
    bool any_ = false;
};

} // namespace eng
