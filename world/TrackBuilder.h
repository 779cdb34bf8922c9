#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Component.h"
#include "world/TrackLine.h"

namespace eng {
class GameObject;
class World;
}

namespace game {

// Turns a track's profile, written in scene data, into the race ground when the
// scene loads: the physics ground (an edge chain per stretch of friction, mud
// stretches softer), the road band with its edge stripe and wheel ruts, the cut
// face of the ground under it, the terrain behind it, backdrop ridges at
// growing depth for parallax, clouds and sun, and the props of the world's kind.
// Everything is made once; afterwards the pieces are only drawn.
//
//   {"type": "TrackBuilder", "fields": {"World": "Forest", "StartX": -20,
//     "Segments": [{"kind": "flat", "length": 40}, {"kind": "hills", ...}]}}
//
// The pieces are children: "Ground" (tagged "Road", the colliders), "RoadBand",
// "RoadDetail", "GroundFace", "Terrain", "Backdrop*", "Props" and one "MudZone"
// per mud stretch with its "MudPatch", an "IcePatch" on each much slipperier
// stretch, and "Bridges" over the chasms of bridge pieces.
class TrackBuilder : public eng::Component {
public:
    core::levelNames World = core::levelNames::Forest;
    float StartX = 0.0f;
    float StartY = 0.0f;
    float Step = 0.5f;  // metres between samples on curves
    std::vector<TrackSegment> Segments;
    std::vector<eng::Vec2> Points;  // explicit ground line, used when there are no segments
    float LeadIn = 60.0f;   // flat ground before the start
    float RunOut = 80.0f;   // and after the end
    float RoadNear = -1.6f;
    float RoadFar = 1.6f;
    float VergeDepth = 14.0f;  // terrain behind the road
    float FloorDepth = 30.0f;  // the ground face goes this far below the lowest point
    float Friction = 0.3f;     // ground's dynamic friction (dry ground)
    float MudFriction = 0.5f;  // soft ground
    bool Walls = true;         // stop cars leaving over either end
    bool Backdrop = true;
    bool Props = true;
    bool Sky = true;           // give the main camera the world's sky
    float PropDensity = 1.0f;
    int Seed = 1;

    void Awake() override;
    void Start() override;

    // Builds the track again in another world's look ("Forest", "Port", ...):
    // for previews and screenshots, never during a race.
    void ChangeWorld(std::string world);

    // The ground line in the track object's space (lead-in and run-out included).
    const TrackLine& line() const { return line_; }
    // Ground height under a world x.
    float HeightAt(float worldX) const;
    eng::GameObject* ground() const { return ground_; }
    // Problems found in the profile, already logged.
    const std::vector<std::string>& errors() const { return errors_; }

    static TrackBuilder* Find(const eng::World& world);
    // Gives the main camera the world's day sky.
    void ApplySky();

private:
    void Build();
    void BuildGround();
    void BuildRoad();
    void BuildMud();
    void BuildBridges();
    // The ground as drawn: the track's line with a chasm cut under every bridge.
    TrackLine DrawnGround() const;
    std::vector<eng::Vec2> BridgeSpans() const;
    void BuildBackdrop();
    void BuildProps();
    // A new object under the track, or under `group` (one of the track's own).
    eng::GameObject& Child(const char* name, eng::GameObject* group = nullptr);

    TrackLine line_;
    std::vector<std::string> errors_;
    eng::GameObject* ground_ = nullptr;
    std::vector<eng::GameObject*> made_;
    bool built_ = false;
};

} // namespace game
