#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/audio/AudioClip.h"

namespace eng {

// The game's sounds, made by code so that it ships without recordings. Every
// recipe is deterministic (fixed seeds) and mono at kSampleRate. Loops are built
// to wrap without a click: tonal loops hold a whole number of periods, and noise
// and music are rendered circularly so that the end runs into the start.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Start lights: the short blip of each lamp and the longer, higher "go".
    static AudioClipPtr StartBeep();
    static AudioClipPtr StartTone();
    // Fuel station: a rising gurgle that ends in a chime.
    static AudioClipPtr Refuel();
    // Collision: a noise burst over a low thump; strength 0..1 sets weight,
    // length and brightness, the seed the grain.
    static AudioClipPtr Impact(std::string name, float strength, std::uint32_t seed);
    static AudioClipPtr HitSmall();
    static AudioClipPtr HitNormal();
    static AudioClipPtr HitBig();
    // Result screen and reward counting.
    static AudioClipPtr ResultJingle();
    static AudioClipPtr CoinTick();
    // Interface.
    static AudioClipPtr Click();
    static AudioClipPtr SprayPaint();
    static AudioClipPtr SprayShake();
    static AudioClipPtr BuyCar();
    static AudioClipPtr BuyUpgrade();
    // Engine loops for idle, low and high revs (about 44, 110 and 176 Hz at pitch 1).
    static AudioClipPtr EngineIdle();
    static AudioClipPtr EngineLow();
    static AudioClipPtr EngineHigh();
    // The car's engine loops by load (about 44, 110 and 176 firings a second at
    // pitch 1): exhaust pulses whose strength and combustion noise vary from one
    // firing to the next, more so the harder the engine works.
    static AudioClipPtr CarEngineIdle();
    static AudioClipPtr CarEngineLow();
    static AudioClipPtr CarEngineHigh();
    // Ambience loops.
    static AudioClipPtr Rain();
    static AudioClipPtr Wind();
    static AudioClipPtr Waterfall();
    // Four bars for the garage, looping.
    static AudioClipPtr GarageMusic();
    static AudioClipPtr RaceMusic();
    static AudioClipPtr Harbour();

    using ClipTable = std::map<std::string, AudioClipPtr, std::less<>>;
    // Every recipe above by clip name ("StartBeep", "HitBig", "EngineIdle", ...).
    static ClipTable BuildDefaultClips();
    // The same clips, each made only when its samples are first needed: what the
    // game holds, so that a run where nothing is heard synthesises nothing and a
    // run with sound pays for a clip at its first play, once.
    static ClipTable DeferredDefaultClips();
};

} // namespace eng
