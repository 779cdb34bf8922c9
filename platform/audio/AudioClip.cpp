#include "platform/audio/AudioClip.h"

#include <cmath>
#include <fstream>

#include "platform/audio/AudioDevice.h"

namespace eng {

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

bool CheckShape(const std::string& name, std::size_t count, int sampleRate, std::string* error) {
    if (count == 0) {
        SetError(error, "audio clip '" + name + "': no samples");
        return false;
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        SetError(error, "audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " out of range");
        return false;
    }
    // OpenAL takes the buffer size as a signed int of bytes.
    if (count > std::size_t(0x3fffffff)) {
        SetError(error, "audio clip '" + name + "': too long");
        return false;
    }
    return true;
}

void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
}
} // namespace

AudioClip::AudioClip(Token, std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleCount_(samples_.size()), sampleRate_(sampleRate) {}

AudioClipPtr AudioClip::Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                 std::function<std::vector<std::int16_t>()> make, std::string* error) {
    if (!CheckShape(name, sampleCount, sampleRate, error)) return nullptr;
    if (!make) {
        SetError(error, "audio clip '" + name + "': nothing to make it with");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), std::vector<std::int16_t>(), sampleRate);
    clip->sampleCount_ = sampleCount;
    clip->make_ = std::move(make);
    return clip;
}

std::span<const std::int16_t> AudioClip::Samples() const {
    if (make_) {
        auto make = std::move(make_);
        make_ = nullptr;
        samples_ = make();
        samples_.resize(sampleCount_, 0);
    }
    return samples_;
}

AudioClip::~AudioClip() {
    if (owner_) owner_->ForgetClip(*this);
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                               std::string* error) {
    if (!CheckShape(name, samples.size(), sampleRate, error)) return nullptr;
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(samples), sampleRate);
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::span<const float> samples, int sampleRate,
                                  std::string* error) {
    if (!CheckShape(name, samples.size(), sampleRate, error)) return nullptr;
    std::vector<std::int16_t> pcm(samples.size());
    // Written so the compiler can vectorise it: synthesised clips pass through here.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float v = samples[i] * 32767.0f;
        v = v == v ? v : 0.0f;  // NaN
        v = v > 32767.0f ? 32767.0f : (v < -32767.0f ? -32767.0f : v);
        pcm[i] = std::int16_t(v + (v < 0.0f ? -0.5f : 0.5f));
    }
    return std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(pcm), sampleRate);
}

bool AudioClip::SaveWav(const std::filesystem::path& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        SetError(error, "cannot create " + path.string());
        return false;
    }
    const auto samples = Samples();
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);                         // fmt chunk size
    PutLe(out, 1, 2);                          // PCM
    PutLe(out, 1, 2);                          // mono
    PutLe(out, std::uint32_t(sampleRate_), 4);
    PutLe(out, std::uint32_t(sampleRate_) * 2, 4);  // byte rate
    PutLe(out, 2, 2);                          // block align
    PutLe(out, 16, 2);                         // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, std::uint16_t(s), 2);
    out.flush();
    if (!out) {
        SetError(error, "cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace eng
