#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioDevice;
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A mono 16-bit PCM sound. Sources and voices hold clips by shared pointer, so
// a clip (and its OpenAL buffer) cannot vanish while something is sounding it.
// The buffer is uploaded by the device on first use (or by AudioDevice::Preload).
class AudioClip {
public:
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Null with `error` filled for an empty clip or a sample rate outside
    // [kMinSampleRate, kMaxSampleRate].
    static AudioClipPtr Create(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                               std::string* error = nullptr);
    // Float samples in [-1, 1]; larger values are clamped and NaN is read as 0.
    static AudioClipPtr FromFloat(std::string name, std::span<const float> samples, int sampleRate,
                                  std::string* error = nullptr);

    // A clip whose samples are made the first time something needs them, by
    // `make` (a synthesiser recipe): a device that can be heard asks at the first
    // play, and a silent one never does. The length is known from the start, so
    // playback runs the same whether or not the samples exist. What `make`
    // returns is cut or padded with silence to `sampleCount`.
    static AudioClipPtr Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                 std::function<std::vector<std::int16_t>()> make, std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t SampleCount() const { return sampleCount_; }
    // Length in seconds.
    float Length() const { return float(double(sampleCount_) / sampleRate_); }
    // Makes a deferred clip's samples on the first call (the game's one thread only).
    std::span<const std::int16_t> Samples() const;
    // False for a deferred clip whose samples have not been needed yet.
    bool IsMade() const { return !make_; }

    // 16-bit mono RIFF/WAVE, for listening to what the synthesiser made.
    bool SaveWav(const std::filesystem::path& path, std::string* error = nullptr) const;

    // OpenAL buffer name, 0 while not uploaded (and always on a silent device).
    unsigned BufferName() const { return buffer_; }

private:
    friend class AudioDevice;
    struct Token {};

public:
    // Use Create or FromFloat; public only so make_shared can reach it.
    AudioClip(Token, std::string name, std::vector<std::int16_t> samples, int sampleRate);

private:
    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::function<std::vector<std::int16_t>()> make_;  // set until a deferred clip is made
    std::size_t sampleCount_ = 0;
    int sampleRate_ = 0;
    // Upload state, kept by the device that made the buffer.
    mutable unsigned buffer_ = 0;
    mutable AudioDevice* owner_ = nullptr;
};

} // namespace eng
