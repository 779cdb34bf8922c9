#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace audiotest {

// Tests must never make a sound: OpenAL is held to its null driver even when
// the tests are run by hand, outside CTest.
inline void KeepQuiet() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    unsetenv("CRESTLINE_NO_AUDIO");
}

// A quiet tone of the given length at 8 kHz.
inline eng::AudioClipPtr Tone(float seconds, const char* name = "tone") {
    std::vector<std::int16_t> pcm(std::size_t(seconds * 8000.0f + 0.5f));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = std::int16_t((i % 16) * 100);
    return eng::AudioClip::Create(name, std::move(pcm), 8000);
}

enum class Backend { OpenAL, Silent };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::OpenAL ? "OpenALNullDriver" : "Silent";
}

// Every behaviour is checked on both kinds of device: OpenAL with its null
// driver (real sources and buffers, no output) and the silent device.
class AudioBackendTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KeepQuiet();
        Reopen(32);
        if (GetParam() == Backend::OpenAL && !device.UsesOpenAL())
            GTEST_SKIP() << "OpenAL null driver not available: " << device.Description();
    }
    void Reopen(int maxVoices) {
        eng::AudioDeviceConfig config;
        config.headless = GetParam() == Backend::Silent;
        config.maxVoices = maxVoices;
        device.Open(config);
    }

    eng::AudioDevice device;
};

} // namespace audiotest
