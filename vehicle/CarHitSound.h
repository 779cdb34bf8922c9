#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class SoundSource;
}

namespace game {

// The car's impact sounds: on each collision one of three hits by the
// collision's relative speed. Landings on the road are part of driving, so only
// a hard one sounds; against anything else the light, normal and heavy hits
// stack as the speed passes each threshold. It does not read the sound-effects
// switch (the mixer's "SFX" group carries it).
class CarHitSound : public eng::Component {
public:
    static constexpr float kRoadBig = 13.0f;
    static constexpr float kSmall = 2.0f;
    static constexpr float kNormal = 5.0f;
    static constexpr float kBig = 10.0f;

    std::string SmallHit = "HitSmall";
    std::string NormalHit = "HitNormal";
    std::string BigHit = "HitBig";
    eng::SoundSource* source = nullptr;

    // Which hits a collision of speed `v` plays, against the road or not.
    struct Hits {
        bool small = false, normal = false, big = false;
        bool operator==(const Hits&) const = default;
    };
    static Hits For(float v, bool road);

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

} // namespace game
