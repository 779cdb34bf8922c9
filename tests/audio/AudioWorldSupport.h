#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/platform/TestScenes.h"

namespace audiotest {

// A small world with its audio system open on either kind of device, and two
// test clips in the library: "Tone" (1 s) and "Blip" (0.25 s).
class AudioWorldTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KeepQuiet();
        world.loader().SetDataDir(data.path());
        audio().Open(GetParam() == Backend::Silent);
        if (GetParam() == Backend::OpenAL && !device().UsesOpenAL())
            GTEST_SKIP() << "OpenAL null driver not available: " << device().Description();
        audio().AddClip(Tone(1.0f, "Tone"));
        audio().AddClip(Tone(0.25f, "Blip"));
    }

    eng::AudioSystem& audio() { return world.System<eng::AudioSystem>(); }
    eng::AudioDevice& device() { return audio().Device(); }

    // A sound source on a new active object; Awake has run when this returns.
    eng::SoundSource& Source(const std::string& objectName, const std::string& clip = "Tone") {
        eng::SoundSource& s = world.CreateObject(objectName).AddComponent<eng::SoundSource>();
        s.SetClip(clip);
        return s;
    }

    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }

    testing_support::DataDir data;
    eng::World world;
};

} // namespace audiotest
