#include "vehicle/CarAudioILH.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"

namespace game {
namespace {
constexpr float kPullTime = 1.5f;       // s for the throttle to go from 0 to 1 (and back)
constexpr float kIdleRise = 2.0f;       // idle volume per second when it comes back
constexpr float kIdleFadeGas = 4.0f;    // idle volume per second when pulling forward
constexpr float kIdleFadeBack = 2.0f;   // ... and when revving in reverse
constexpr float kIdleReturnBelow = 0.3f; // throttle under which the idle comes back
constexpr float kReverseRise = 2.0f;    // reverse throttle per second
constexpr float kLowFadeOut = 2.0f;     // low volume per second at rest
constexpr float kHighFade = 0.5f;       // high volume per second, in and out
constexpr float kHighPitchFrom = 0.6f;  // throttle above which the high loop pitches up while pulling

// A source's volume cannot leave [0, 1]; the mix follows the same rule so the
// next frame starts from what the source really holds.
float Volume(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

eng::SoundSource* CarAudioILH::MakeLoop(const std::string& clip) {
    auto& s = gameObject().AddComponent<eng::SoundSource>();
    s.SetGroup(EngineMixer);
    s.SetClip(clip);
    s.SetVolume(0.0f);
    s.SetLoop(true);
    // Each loop starts somewhere else, so two cars (or two runs) never phase alike.
    if (auto c = s.currentClip()) s.SetTime(eng::Random::Instance().Range(0.0f, c->Length()));
    s.Play();
    return &s;
}

void CarAudioILH::Start() {
    SFX = true;
    if (core::keys::SoundEffectsOff()) {
        SFX = false;
        return;
    }
    s_IdleClip = MakeLoop(IdleClip);
    s_LowClip = MakeLoop(LowClip);
    s_HighClip = MakeLoop(HighClip);
    idle.volume = 1.0f;
    s_IdleClip->SetVolume(idle.volume);
}

void CarAudioILH::Update() {
    if (SFX) Advance(gameObject().world().time().deltaTime);
}

void CarAudioILH::RaiseIdle(float dt) { idle.volume = std::min(MaxVolume, idle.volume + kIdleRise * dt); }

void CarAudioILH::Advance(float dt) {
    const float G = GassValue;
    idle.pitch = IdlePitch;
    const float lowP = std::min(lowPitchMax, lowPitchMax * G + lowPitchMin * (1.0f - G));
    const float highP = std::min(highPitchMax, highPitchMax * G + highPitchMin * (1.0f - G));

    auto windDown = [&] {
        if (GassValue > 0.0f) {
            GassValue = std::max(0.0f, GassValue - dt / kPullTime);
            Gass = false;
            if (GassValue < kIdleReturnBelow) RaiseIdle(dt);
        }
    };
    const int work = int(EngineWork);
    if (work == 1) {
        if (GassValue < 1.0f && !Back) {
            GassValue = std::min(1.0f, GassValue + dt / kPullTime);
            Gass = true;
            if (GassValue > 0.0f) idle.volume = std::max(0.0f, idle.volume - kIdleFadeGas * dt);
        } else if (GassValue > 0.0f && Back) {
            // Gas after a reverse rev: the reverse winds down before pulling forward.
            GassValue -= dt / kPullTime;
            Gass = false;
            if (GassValue < kIdleReturnBelow) RaiseIdle(dt);
        } else if (GassValue <= 0.0f && Back) {
            Gass = true;
            Back = false;
        }
    } else if (work == 2) {
        if (GassValue > 0.0f && !Back) {
            windDown();
        } else if (GassValue <= 0.0f && !Back) {
            Back = true;
        } else if (GassValue < 1.0f && Back) {
            GassValue += kReverseRise * dt;
            Gass = true;
            if (GassValue > 0.0f) idle.volume = std::max(0.0f, idle.volume - kIdleFadeBack * dt);
        }
    } else if (work == 0) {
        windDown();
    }

    const float V = GassValue;
    if (V == 0.0f) low.volume = std::max(0.0f, low.volume - kLowFadeOut * dt);
    if (V > 0.0f && Gass) {
        l = std::min(l + dt / kPullTime, lowRes);
        low.volume = MaxVolume - l;
        low.pitch = lowP * pitchMultiplier;
        high.volume = std::min(MaxVolume, high.volume + kHighFade * dt);
    }
    if (V < 1.0f && !Gass) {
        l = std::max(l - dt / kPullTime, 0.0f);
        low.volume = std::min(MaxVolume, low.volume + dt / (3.0f * MaxVolume));
        low.pitch = lowP * pitchMultiplier;
        high.volume -= kHighFade * dt;
    }
    if (V > kHighPitchFrom && Gass) high.pitch = highP * pitchMultiplier;
    if (V < 1.0f && !Gass) high.pitch = highP * pitchMultiplier;

    idle.volume = Volume(idle.volume);
    low.volume = Volume(low.volume);
    high.volume = Volume(high.volume);
    const auto push = [](eng::SoundSource* s, const Loop& loop) {
        if (!s) return;
        s->SetVolume(loop.volume);
        s->SetPitch(loop.pitch);
    };
    push(s_IdleClip, idle);
    push(s_LowClip, low);
    push(s_HighClip, high);
}

} // namespace game

using game::CarAudioILH;
CREST_COMPONENT(CarAudioILH) {
    t.Field("Simple", &CarAudioILH::Simple);
    t.Field("IdleClip", &CarAudioILH::IdleClip);
    t.Field("LowClip", &CarAudioILH::LowClip);
    t.Field("HighClip", &CarAudioILH::HighClip);
    t.Field("EngineMixer", &CarAudioILH::EngineMixer);
    t.Field("MaxVolume", &CarAudioILH::MaxVolume);
    t.Field("IdlePitch", &CarAudioILH::IdlePitch);
    t.Field("pitchMultiplier", &CarAudioILH::pitchMultiplier);
    t.Field("lowPitchMin", &CarAudioILH::lowPitchMin);
    t.Field("lowPitchMax", &CarAudioILH::lowPitchMax);
    t.Field("highPitchMin", &CarAudioILH::highPitchMin);
    t.Field("highPitchMax", &CarAudioILH::highPitchMax);
    t.Field("lowRes", &CarAudioILH::lowRes);
    t.Field("Gass", &CarAudioILH::Gass);
    t.Field("Back", &CarAudioILH::Back);
    t.Field("GassValue", &CarAudioILH::GassValue);
    t.Field("l", &CarAudioILH::l);
    t.Field("EngineWork", &CarAudioILH::EngineWork);
    t.Field("SFX", &CarAudioILH::SFX);
}
