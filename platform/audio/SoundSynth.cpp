#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr int kRate = SoundSynth::kSampleRate;
constexpr float kTwoPi = 6.28318530717958647692f;

using Buffer = std::vector<float>;

int Samples(float seconds) { return std::max(1, int(std::lround(seconds * kRate))); }

// Small, fast and the same on every platform (the standard distributions are not).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Bipolar() { return Unit() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint32_t state_;
};

// One period of a waveform, read with linear interpolation by a 32-bit phase.
class Wavetable {
public:
    static constexpr int kBits = 11;
    static constexpr int kSize = 1 << kBits;

    // Harmonic amplitudes from the fundamental up.
    explicit Wavetable(std::initializer_list<float> harmonics) {
        for (int i = 0; i <= kSize; ++i) {
            double v = 0.0;
            int k = 1;
            for (float a : harmonics) v += a * std::sin(2.0 * 3.14159265358979323846 * k++ * i / kSize);
            table_[std::size_t(i)] = float(v);
        }
    }
    float At(std::uint32_t phase) const {
        const std::uint32_t i = phase >> (32 - kBits);
        const float frac = float(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / float(1u << (32 - kBits)));
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }
    static std::uint32_t Step(float freq) { return std::uint32_t(double(freq) / kRate * 4294967296.0); }

private:
    std::array<float, kSize + 1> table_{};
};

// Built once and never changed: constant data, not state.
const Wavetable& Sine() {
    static const Wavetable t{1.0f};
    return t;
}
// Warm and rounded, for pads and bass.
const Wavetable& Mellow() {
    static const Wavetable t{1.0f, 0.42f, 0.22f, 0.12f, 0.07f, 0.04f};
    return t;
}
// Hollow and bright, for plucked arpeggios and beeps.
const Wavetable& Pluck() {
    static const Wavetable t{1.0f, 0.1f, 0.35f, 0.05f, 0.15f, 0.02f, 0.06f};
    return t;
}

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Attack, exponential decay, then a linear release to silence.
struct Envelope {
    float attack = 0.005f;  // s
    float decay = 0.0f;     // time constant in s, 0: none
    float hold = 0.2f;      // s from the start to the release
    float release = 0.05f;  // s
    float Length() const { return hold + release; }
};

// The envelope's level `i` samples into a note.
struct EnvelopeCurve {
    int attack, hold, length;
    float logDecay, releaseStep;
    explicit EnvelopeCurve(const Envelope& env)
        : attack(std::max(1, Samples(env.attack))), hold(std::max(attack, Samples(env.hold))),
          length(Samples(env.Length())), logDecay(env.decay > 0.0f ? -1.0f / (env.decay * kRate) : 0.0f),
          releaseStep(1.0f / float(std::max(1, length - hold))) {}
    float At(int i) const {
        float gate = i < attack ? float(i) / attack : 1.0f;
        if (i >= hold) gate = std::max(0.0f, 1.0f - float(i - hold) * releaseStep);
        return gate * std::exp(logDecay * float(i));
    }
};

// Adds a note at `start`; `wrap` folds what runs past the end onto the start (loops).
// The envelope is exact every 32 samples and straight in between, which keeps
// the inner loop free of serial dependencies.
void AddTone(Buffer& out, int start, float freq, float amp, const Envelope& env, const Wavetable& table,
             bool wrap = false, std::uint32_t phase = 0) {
    constexpr int kBlock = 32;
    const EnvelopeCurve curve(env);
    const int size = int(out.size());
    const int n = wrap ? curve.length : std::min(curve.length, size - start);
    const std::uint32_t step = Wavetable::Step(freq);
    int j = start % size;
    float e0 = amp * curve.At(0);
    for (int i = 0; i < n;) {
        const int block = std::min(kBlock, n - i);
        const float e1 = amp * curve.At(i + block);
        const float de = (e1 - e0) / float(block);
        for (int r = 0; r < block;) {
            const int run = std::min(block - r, size - j);
            float* o = out.data() + j;
            for (int q = 0; q < run; ++q)
                o[q] += (e0 + de * float(r + q)) * table.At(phase + step * std::uint32_t(q));
            phase += step * std::uint32_t(run);
            r += run;
            j += run;
            if (j == size) j = 0;
        }
        e0 = e1;
        i += block;
    }
}

// A bell: inharmonic partials that die away faster the higher they are.
void AddBell(Buffer& out, int start, float freq, float amp, float seconds, bool wrap = false) {
    struct Partial {
        float ratio, gain, decay;
    };
    static constexpr Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.55f}, {2.76f, 0.25f, 0.35f},
                                           {4.07f, 0.12f, 0.2f}};
    for (const Partial& p : partials) {
        Envelope env{0.002f, seconds * 0.35f * p.decay, seconds * 0.85f, seconds * 0.15f};
        AddTone(out, start, freq * p.ratio, amp * p.gain, env, Sine(), wrap);
    }
}

// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds.
void AddSweep(Buffer& out, int start, float f0, float f1, float glide, float amp, const Envelope& env,
              bool wrap = false) {
    const int n = Samples(env.Length());
    const int attack = std::max(1, Samples(env.attack));
    const int hold = Samples(env.hold);
    const float decayK = env.decay > 0.0f ? std::exp(-1.0f / (env.decay * kRate)) : 1.0f;
    const float glideK = std::pow(f1 / f0, 1.0f / float(Samples(glide)));
    const float releaseStep = 1.0f / float(std::max(1, n - hold));
    const int size = int(out.size());
    const int glideEnd = Samples(glide);
    float freq = f0, decay = 1.0f, release = 1.0f;
    std::uint32_t phase = 0;
    int j = start % size;
    for (int i = 0; i < n; ++i) {
        if (!wrap && start + i >= size) break;
        float e = decay * (i < attack ? float(i) / attack : 1.0f);
        if (i >= hold) {
            release -= releaseStep;
            e *= std::max(0.0f, release);
        }
        out[std::size_t(j)] += amp * e * Sine().At(phase);
        phase += Wavetable::Step(freq);
        if (i < glideEnd) freq *= glideK;
        decay *= decayK;
        if (++j == size) j = 0;
    }
}

struct OnePole {
    float a = 1.0f, y = 0.0f;
    explicit OnePole(float cutoff) : a(1.0f - std::exp(-kTwoPi * cutoff / kRate)) {}
    float Low(float x) { return y += a * (x - y); }
    float High(float x) { return x - Low(x); }
};

// State-variable filter (trapezoidal form): stays well behaved while its cutoff moves.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
    void Set(float cutoff, float q) {
        g = std::tan(3.14159265f * std::min(cutoff, 0.45f * kRate) / kRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns the band-pass output; `low` receives the low-pass one.
    float Band(float x, float& low) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        return v1;
    }
};

// Runs `step(i, x)` over the buffer twice and keeps the second pass, so a
// filter's memory at the start is what the end of the loop left in it.
template <class Step>
void FilterCircular(Buffer& buf, Step&& step) {
    for (std::size_t i = 0; i < buf.size(); ++i) (void)step(i, buf[i]);
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = step(i, buf[i]);
}

Buffer Noise(int n, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<std::size_t>(n));
    for (float& v : b) v = rng.Bipolar();
    return b;
}

void RemoveDc(Buffer& b) {
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t i = 0;
    for (; i + 4 <= b.size(); i += 4)
        for (int k = 0; k < 4; ++k) sum[k] += b[i + std::size_t(k)];
    for (; i < b.size(); ++i) sum[0] += b[i];
    const float mean = float((sum[0] + sum[1] + sum[2] + sum[3]) / double(b.size()));
    for (float& v : b) v -= mean;
}

void Normalise(Buffer& b, float peak) {
    float lo = 0.0f, hi = 0.0f;
    for (float v : b) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    const float m = std::max(hi, -lo);
    if (m <= 0.0f) return;
    const float s = peak / m;
    for (float& v : b) v *= s;
}

// Short ramps so a one-shot starts and ends at rest.
void FadeEdges(Buffer& b, float in, float out) {
    const int n = int(b.size());
    const int fi = std::min(n, Samples(in)), fo = std::min(n, Samples(out));
    for (int i = 0; i < fi; ++i) b[std::size_t(i)] *= float(i) / fi;
    for (int i = 0; i < fo; ++i) b[std::size_t(n - 1 - i)] *= float(i) / fo;
}

AudioClipPtr Finish(std::string name, Buffer& b, float peak, bool loop) {
    if (loop) {
        RemoveDc(b);
    } else {
        FadeEdges(b, 0.001f, 0.004f);
    }
    Normalise(b, peak);
    return AudioClip::FromFloat(std::move(name), b, kRate);
}

// Burst of noise through a two-pole low cut and a one-pole high cut, with an
// exponential tail that is ramped to silence over its last quarter.
void AddNoiseBurst(Buffer& out, int start, float seconds, float decay, float amp, float lowCut, float highCut,
                   std::uint32_t seed, bool wrap = false) {
    Rng rng(seed);
    OnePole lp1(highCut), lp2(highCut), hp(lowCut);
    const int n = Samples(seconds);
    const int size = int(out.size());
    const float k = std::exp(-1.0f / (decay * kRate));
    const int attack = Samples(0.0015f);
    const int fade = std::max(1, n / 4);
    float e = amp;
    int j = start % size;
    for (int i = 0; i < n; ++i) {
        if (!wrap && start + i >= size) break;
        const float x = hp.High(lp2.Low(lp1.Low(rng.Bipolar())));
        const float ramp = std::min({1.0f, float(i) / attack, float(n - i) / fade});
        out[std::size_t(j)] += e * ramp * x;
        e *= k;
        if (++j == size) j = 0;
    }
}

// One engine loop: a harmonic buzz of `periods` whole periods of `period`
// samples, a lope at half the firing rate and a little combustion rattle. All
// three repeat within the loop, so it wraps seamlessly.
AudioClipPtr EngineLoop(std::string name, int period, int periods, float tilt, float formant, float lope,
                        float rattle, std::uint32_t seed) {
    const int n = period * periods;  // periods is even, so the lope fits too
    const float f0 = float(kRate) / period;
    const int harmonics = std::min(period / 2 - 1, int(6000.0f / f0));
    Rng rng(seed);

    std::vector<float> sine(static_cast<std::size_t>(period));
    for (int i = 0; i < period; ++i) sine[std::size_t(i)] = std::sin(kTwoPi * float(i) / period);
    Buffer cycle(std::size_t(period), 0.0f);
    for (int k = 1; k <= harmonics; ++k) {
        const float hz = f0 * k;
        const float bump = std::exp(-0.5f * std::pow(std::log(hz / formant) / 0.35f, 2.0f));
        const float amp = std::pow(float(k), -tilt) * (1.0f + 2.5f * bump) * (0.8f + 0.4f * rng.Unit());
        int idx = int(rng.Next() % std::uint32_t(period));
        for (int i = 0; i < period; ++i) {
            cycle[std::size_t(i)] += amp * sine[std::size_t(idx)];
            idx += k;
            if (idx >= period) idx -= period;
        }
    }
    float cmax = 0.0f;
    for (float v : cycle) cmax = std::max(cmax, std::fabs(v));
    for (float& v : cycle) v /= cmax;

    Buffer noise = Noise(n, seed * 7919u + 1u);
    {
        OnePole lp(2200.0f), hp(300.0f);
        FilterCircular(noise, [&](std::size_t, float x) { return hp.High(lp.Low(x)); });
    }
    float nmax = 0.0f;
    for (float v : noise) nmax = std::max(nmax, std::fabs(v));

    // Over two periods: the lope and the rattle's envelope, which follows each firing.
    Buffer lopeTab(static_cast<std::size_t>(2 * period)), fireTab(static_cast<std::size_t>(2 * period));
    for (int p = 0; p < 2 * period; ++p) {
        lopeTab[std::size_t(p)] = 1.0f + lope * std::cos(kTwoPi * float(p) / float(2 * period));
        // A quick rise rather than a step, so each firing does not click.
        const float q = float(p % period) / period;
        fireTab[std::size_t(p)] = rattle / nmax * std::min(1.0f, q * 16.0f) * std::exp(-4.0f * q);
    }
    Buffer out(static_cast<std::size_t>(n));
    for (int base = 0; base < n; base += 2 * period) {
        for (int p = 0; p < 2 * period; ++p) {
            const std::size_t i = std::size_t(base + p);
            out[i] = cycle[std::size_t(p % period)] * lopeTab[std::size_t(p)] + fireTab[std::size_t(p)] * noise[i];
        }
    }
    return Finish(std::move(name), out, 0.7f, true);
}

// A car engine under a given load: a train of exhaust pulses at the firing
// rate (`period` samples apart, `firings` of them, so the loop holds whole
// periods) through two pipe resonances, over a low body thump. Real engines
// never fire twice alike: each pulse gets its own strength and a burst of
// combustion noise, both scaled by `roughness`, which grows with load. The
// pulses are laid circularly, so the tail of the last one rings into the start.
AudioClipPtr LoadedEngineLoop(std::string name, int period, int firings, float formant, float roughness,
                              std::uint32_t seed) {
    const int n = period * firings;
    const int pulseLength = 3 * period;
    Rng rng(seed);

    // One pulse: a raised-cosine thump a third of a period wide (the fundamental
    // and its first harmonics) plus two damped pipe resonances.
    Buffer pulse(static_cast<std::size_t>(pulseLength), 0.0f);
    const int thump = std::max(4, period / 3);
    for (int i = 0; i < thump; ++i) pulse[std::size_t(i)] = 0.5f - 0.5f * std::cos(kTwoPi * float(i) / thump);
    const struct {
        float hz, gain, decay;
    } pipes[] = {{formant, 0.6f, 0.004f}, {formant * 2.3f, 0.3f, 0.002f}};
    for (const auto& pipe : pipes) {
        const float k = std::exp(-1.0f / (pipe.decay * kRate));
        float e = pipe.gain;
        for (int i = 0; i < pulseLength; ++i) {
            // A soft onset so the resonance does not click at each firing.
            const float onset = std::min(1.0f, float(i) / 24.0f);
            pulse[std::size_t(i)] += e * onset * std::sin(kTwoPi * pipe.hz * float(i) / kRate);
            e *= k;
        }
    }

    Buffer noise = Noise(n, seed * 7919u + 3u);
    {
        OnePole lp(3000.0f), hp(250.0f);
        FilterCircular(noise, [&](std::size_t, float x) { return hp.High(lp.Low(x)); });
    }
    const float noiseDecay = std::exp(-6.0f / float(period));

    Buffer out(static_cast<std::size_t>(n), 0.0f);
    for (int f = 0; f < firings; ++f) {
        const float strength = 1.0f + roughness * rng.Bipolar();
        const float grit = roughness * (0.5f + rng.Unit());
        float e = 1.0f;
        int j = f * period;
        for (int i = 0; i < pulseLength; ++i) {
            const float burst = i < period ? grit * e * std::min(1.0f, float(i) / 16.0f) * noise[std::size_t(j)] : 0.0f;
            out[std::size_t(j)] += strength * pulse[std::size_t(i)] + burst;
            e *= noiseDecay;
            if (++j == n) j = 0;
        }
    }
    return Finish(std::move(name), out, 0.7f, true);
}

} // namespace

AudioClipPtr SoundSynth::StartBeep() {
    Buffer b(std::size_t(Samples(0.18f)), 0.0f);
    AddTone(b, 0, 880.0f, 1.0f, {0.003f, 0.25f, 0.12f, 0.06f}, Pluck());
    return Finish("StartBeep", b, 0.6f, false);
}

AudioClipPtr SoundSynth::StartTone() {
    Buffer b(std::size_t(Samples(0.75f)), 0.0f);
    AddTone(b, 0, 1760.0f, 1.0f, {0.004f, 0.9f, 0.5f, 0.25f}, Pluck());
    AddTone(b, 0, 880.0f, 0.35f, {0.004f, 0.6f, 0.5f, 0.25f}, Sine());  // body under the high tone
    return Finish("StartTone", b, 0.65f, false);
}

AudioClipPtr SoundSynth::Refuel() {
    Buffer b(std::size_t(Samples(1.3f)), 0.0f);
    Rng rng(0x5eed0003u);
    // Bubbles climbing in pitch as the tank fills.
    const int bubbles = 12;
    for (int i = 0; i < bubbles; ++i) {
        const float t = 0.04f + 0.058f * i + rng.Range(-0.012f, 0.012f);
        const float base = 380.0f * std::pow(2.6f, float(i) / bubbles) * rng.Range(0.92f, 1.08f);
        const float len = rng.Range(0.035f, 0.06f);
        AddSweep(b, Samples(t), base, base * 1.7f, len, rng.Range(0.45f, 0.7f), {0.002f, len * 0.45f, len, 0.01f});
    }
    // A soft pour under the bubbles.
    Buffer pour(b.size(), 0.0f);
    AddNoiseBurst(pour, 0, 0.85f, 0.5f, 0.2f, 200.0f, 1400.0f, 0x5eed0004u);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += pour[i];
    // Chime when the tank is full.
    AddBell(b, Samples(0.72f), NoteHz(84), 0.55f, 0.55f);  // C6
    AddBell(b, Samples(0.82f), NoteHz(91), 0.5f, 0.48f);   // G6
    return Finish("Refuel", b, 0.7f, false);
}

namespace {
float ImpactSeconds(float strength) { return 0.2f + 0.5f * std::clamp(strength, 0.0f, 1.0f); }
// 105 beats a minute is a whole number of samples a beat, so the bars line up exactly.
constexpr int kGarageBeat = kRate * 60 / 105;
constexpr int kGarageBars = 4;
constexpr int kRaceBeat = kRate * 60 / 132;
constexpr int kRaceBars = 4;
} // namespace

AudioClipPtr SoundSynth::Impact(std::string name, float strength, std::uint32_t seed) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const float seconds = ImpactSeconds(strength);
    Buffer b(std::size_t(Samples(seconds)), 0.0f);
    // Body thump: a falling low sine.
    AddSweep(b, 0, 95.0f + 70.0f * s, 42.0f, 0.09f, 1.0f, {0.002f, 0.05f + 0.12f * s, seconds * 0.8f, seconds * 0.2f});
    // Crack of the hit, brighter for harder hits.
    AddNoiseBurst(b, 0, seconds, 0.02f + 0.06f * s, 0.6f + 0.4f * s, 120.0f, 900.0f + 3500.0f * s, seed);
    // Loose parts rattling after a hard hit.
    Rng rng(seed ^ 0xa5a5a5a5u);
    const int debris = int(std::lround(6.0f * s * s));
    for (int i = 0; i < debris; ++i) {
        const float t = rng.Range(0.03f, 0.35f * seconds + 0.05f);
        AddNoiseBurst(b, Samples(t), 0.05f, 0.008f, rng.Range(0.15f, 0.35f), 800.0f, 6000.0f, rng.Next());
    }
    return Finish(std::move(name), b, 0.5f + 0.4f * s, false);
}

AudioClipPtr SoundSynth::HitSmall() { return Impact("HitSmall", 0.25f, 0x5eed0011u); }
AudioClipPtr SoundSynth::HitNormal() { return Impact("HitNormal", 0.55f, 0x5eed0012u); }
AudioClipPtr SoundSynth::HitBig() { return Impact("HitBig", 1.0f, 0x5eed0013u); }

AudioClipPtr SoundSynth::ResultJingle() {
    Buffer b(std::size_t(Samples(1.7f)), 0.0f);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddTone(b, Samples(0.11f * i), NoteHz(arpeggio[i]), 0.5f, {0.003f, 0.22f, 0.3f, 0.08f}, Pluck());
    const int chord[] = {72, 76, 79, 84, 88};
    for (int m : chord) AddTone(b, Samples(0.46f), NoteHz(m), 0.28f, {0.005f, 0.55f, 1.0f, 0.24f}, Pluck());
    AddBell(b, Samples(0.46f), NoteHz(96), 0.18f, 1.1f);  // sparkle on top
    return Finish("ResultJingle", b, 0.7f, false);
}

AudioClipPtr SoundSynth::CoinTick() {
    Buffer b(std::size_t(Samples(0.08f)), 0.0f);
    AddTone(b, 0, 3150.0f, 1.0f, {0.0008f, 0.012f, 0.06f, 0.02f}, Sine());
    AddTone(b, 0, 4720.0f, 0.6f, {0.0008f, 0.008f, 0.06f, 0.02f}, Sine());
    AddTone(b, 0, 6930.0f, 0.3f, {0.0008f, 0.005f, 0.06f, 0.02f}, Sine());
    return Finish("CoinTick", b, 0.45f, false);
}

AudioClipPtr SoundSynth::Click() {
    Buffer b(std::size_t(Samples(0.03f)), 0.0f);
    AddTone(b, 0, 1650.0f, 1.0f, {0.0005f, 0.004f, 0.025f, 0.005f}, Sine());
    AddNoiseBurst(b, 0, 0.02f, 0.0015f, 0.8f, 1500.0f, 8000.0f, 0x5eed0021u);
    return Finish("Click", b, 0.5f, false);
}

AudioClipPtr SoundSynth::SprayPaint() {
    Buffer b(std::size_t(Samples(0.7f)), 0.0f);
    Rng rng(0x5eed0022u);
    OnePole lp(9000.0f), hp(2500.0f);
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / n;
        const float env = std::min(1.0f, t * 12.0f) * std::min(1.0f, (1.0f - t) * 5.0f);
        b[std::size_t(i)] = env * hp.High(lp.Low(rng.Bipolar()));
    }
    return Finish("SprayPaint", b, 0.4f, false);
}

AudioClipPtr SoundSynth::SprayShake() {
    Buffer b(std::size_t(Samples(0.55f)), 0.0f);
    Rng rng(0x5eed0023u);
    // The ball knocking in the can, twice per shake.
    for (int i = 0; i < 6; ++i) {
        const float t = 0.02f + 0.085f * i + rng.Range(-0.005f, 0.005f);
        AddTone(b, Samples(t), rng.Range(2300.0f, 2700.0f), 0.8f, {0.0005f, 0.01f, 0.05f, 0.01f}, Sine());
        AddNoiseBurst(b, Samples(t), 0.04f, 0.006f, 0.5f, 1200.0f, 7000.0f, rng.Next());
    }
    return Finish("SprayShake", b, 0.45f, false);
}

AudioClipPtr SoundSynth::BuyCar() {
    Buffer b(std::size_t(Samples(1.1f)), 0.0f);
    AddNoiseBurst(b, 0, 0.05f, 0.01f, 0.8f, 600.0f, 5000.0f, 0x5eed0024u);  // drawer
    AddBell(b, Samples(0.05f), NoteHz(88), 0.6f, 0.9f);                   // E6
    AddBell(b, Samples(0.13f), NoteHz(96), 0.5f, 0.9f);                   // C7
    for (int m : {60, 64, 67}) AddTone(b, Samples(0.05f), NoteHz(m), 0.25f, {0.005f, 0.4f, 0.8f, 0.2f}, Mellow());
    return Finish("BuyCar", b, 0.7f, false);
}

AudioClipPtr SoundSynth::BuyUpgrade() {
    Buffer b(std::size_t(Samples(0.75f)), 0.0f);
    const int notes[] = {67, 71, 74, 79};  // G major, rising
    for (int i = 0; i < 4; ++i)
        AddTone(b, Samples(0.07f * i), NoteHz(notes[i]), 0.5f, {0.002f, 0.15f, 0.25f, 0.1f}, Pluck());
    AddBell(b, Samples(0.28f), NoteHz(91), 0.3f, 0.45f);
    return Finish("BuyUpgrade", b, 0.65f, false);
}

AudioClipPtr SoundSynth::EngineIdle() { return EngineLoop("EngineIdle", 1000, 44, 1.1f, 350.0f, 0.35f, 0.35f, 31); }
AudioClipPtr SoundSynth::EngineLow() { return EngineLoop("EngineLow", 400, 110, 1.2f, 600.0f, 0.2f, 0.3f, 32); }
AudioClipPtr SoundSynth::EngineHigh() { return EngineLoop("EngineHigh", 250, 176, 1.0f, 1100.0f, 0.12f, 0.25f, 33); }

// The car's engine loops: idle barely loaded, low revs pulling, high revs at
// full load, so the roughness rises from one to the next.
AudioClipPtr SoundSynth::CarEngineIdle() { return LoadedEngineLoop("CarEngineIdle", 1000, 44, 320.0f, 0.08f, 41); }
AudioClipPtr SoundSynth::CarEngineLow() { return LoadedEngineLoop("CarEngineLow", 400, 110, 520.0f, 0.22f, 42); }
AudioClipPtr SoundSynth::CarEngineHigh() { return LoadedEngineLoop("CarEngineHigh", 250, 176, 900.0f, 0.4f, 43); }

AudioClipPtr SoundSynth::Rain() {
    const int n = Samples(3.0f);
    Buffer b = Noise(n, 0x5eed0041u);
    {
        OnePole lp(6500.0f), hp(900.0f);
        FilterCircular(b, [&](std::size_t, float x) { return hp.High(lp.Low(x)) * 0.35f; });
    }
    // Drops: tiny high pings scattered round the loop.
    Rng rng(0x5eed0042u);
    for (int i = 0; i < 150; ++i) {
        const int at = int(rng.Next() % std::uint32_t(n));
        const float f = rng.Range(1800.0f, 5000.0f);
        AddTone(b, at, f, rng.Range(0.05f, 0.25f), {0.0003f, 0.004f, 0.02f, 0.005f}, Sine(), true);
    }
    return Finish("Rain", b, 0.5f, true);
}

AudioClipPtr SoundSynth::Wind() {
    const int n = Samples(6.0f);
    Buffer b = Noise(n, 0x5eed0051u);
    Svf band;
    float low = 0.0f;
    // Gusts: the band centre and the level swell twice and three times per loop.
    // They move slowly, so they are worked out once per block of 32 samples.
    constexpr int kBlock = 32;
    auto gust = [n](int i) {
        const float t = float(i) / float(n);
        return 0.5f + 0.3f * std::sin(kTwoPi * 2.0f * t) + 0.2f * std::sin(kTwoPi * 3.0f * t + 1.3f);
    };
    Buffer level(std::size_t(n / kBlock + 2));
    for (std::size_t k = 0; k < level.size(); ++k) level[k] = gust(int(k) * kBlock);
    FilterCircular(b, [&](std::size_t i, float x) {
        const std::size_t k = i / kBlock;
        if (i % kBlock == 0) band.Set(260.0f + 520.0f * level[k], 2.2f);
        const float g = level[k] + (level[k + 1] - level[k]) * float(i % kBlock) * (1.0f / kBlock);
        const float bp = band.Band(x, low);
        return (bp * 0.9f + low * 0.25f) * (0.35f + 0.65f * g);
    });
    return Finish("Wind", b, 0.5f, true);
}

AudioClipPtr SoundSynth::Waterfall() {
    const int n = Samples(4.0f);
    Buffer b = Noise(n, 0x5eed0061u);
    // Pinkish noise (sum of one-poles), then a gentle top cut: a steady roar.
    OnePole p1(60.0f), p2(600.0f), p3(3000.0f), top(4500.0f);
    FilterCircular(b, [&](std::size_t, float x) {
        const float pink = p1.Low(x) * 3.0f + p2.Low(x) * 1.2f + p3.Low(x) * 0.6f + x * 0.15f;
        return top.Low(pink);
    });
    return Finish("Waterfall", b, 0.5f, true);
}

AudioClipPtr SoundSynth::GarageMusic() {
    constexpr int kBeat = kGarageBeat;
    constexpr int kBars = kGarageBars;
    const int n = kBeat * 4 * kBars;
    Buffer b(std::size_t(n), 0.0f);
    const float beat = float(kBeat) / kRate;

    // I - vi - IV - V in C major.
    struct Chord {
        int bass;
        int tones[4];  // root, third, fifth, octave for the arpeggio
        int pad[3];
    };
    const Chord chords[kBars] = {{48, {72, 76, 79, 84}, {60, 64, 67}},
                                 {45, {69, 72, 76, 81}, {57, 60, 64}},
                                 {41, {65, 69, 72, 77}, {57, 60, 65}},
                                 {43, {67, 71, 74, 79}, {55, 59, 62}}};
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const int barStart = bar * 4 * kBeat;
        // Pad: slow swell, releasing into the next bar (the last one into the first).
        for (int m : c.pad) {
            const Envelope env{0.25f, 0.0f, 4.0f * beat, 0.45f};
            AddTone(b, barStart, NoteHz(m), 0.11f, env, Mellow(), true);
            AddTone(b, barStart, NoteHz(m) * 1.003f, 0.07f, env, Mellow(), true, 0x40000000u);
        }
        // Bass on 1, the "and" of 2, 3 and 4.
        for (float at : {0.0f, 1.5f, 2.0f, 3.0f}) {
            const int start = barStart + int(at * kBeat);
            AddTone(b, start, NoteHz(c.bass), 0.32f, {0.004f, 0.3f, 0.45f * beat, 0.12f}, Mellow(), true);
        }
        // Arpeggio in eighths; the last bar climbs to lead back to the top.
        for (int e = 0; e < 8; ++e) {
            int idx = arp[e];
            if (bar == kBars - 1 && e >= 4) idx = e - 4;
            const int start = barStart + e * kBeat / 2;
            AddTone(b, start, NoteHz(c.tones[idx]), 0.12f, {0.002f, 0.16f, 0.45f * beat, 0.1f}, Pluck(), true);
        }
        // Light kit: kick on 1 and 3, a soft clap on 2 and 4, hats on the off-beats.
        for (int q = 0; q < 4; ++q) {
            const int start = barStart + q * kBeat;
            if (q % 2 == 0)
                AddSweep(b, start, 110.0f, 48.0f, 0.08f, 0.45f, {0.001f, 0.09f, 0.22f, 0.05f}, true);
            else
                AddNoiseBurst(b, start, 0.18f, 0.05f, 0.3f, 700.0f, 3500.0f, 0x5eed0070u + std::uint32_t(bar * 4 + q),
                              true);
            AddNoiseBurst(b, start + kBeat / 2, 0.05f, 0.012f, 0.25f, 6000.0f, 14000.0f,
                          0x5eed0080u + std::uint32_t(bar * 4 + q), true);
        }
    }
    return Finish("GarageMusic", b, 0.7f, true);
}

AudioClipPtr SoundSynth::RaceMusic() {
    constexpr int kBeat = kRaceBeat;
    constexpr int kBars = kRaceBars;
    const int n = kBeat * 4 * kBars;
    Buffer b(std::size_t(n), 0.0f);
    const float beat = float(kBeat) / kRate;

    // i - VI - III - VII in A minor, faster and busier than the garage's loop.
    struct Chord {
        int bass;
        int tones[3];
    };
    const Chord chords[kBars] = {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
    const int riff[8] = {0, 2, 1, 2, 0, 2, 1, 2};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const int barStart = bar * 4 * kBeat;
        // Driving bass in eighths, the octave on the off-beats.
        for (int e = 0; e < 8; ++e) {
            const int note = c.bass + (e % 2 ? 12 : 0);
            AddTone(b, barStart + e * kBeat / 2, NoteHz(note), 0.26f, {0.003f, 0.12f, 0.4f * beat, 0.06f}, Mellow(),
                    true);
        }
        // A plucked riff over the chord.
        for (int e = 0; e < 8; ++e) {
            const int start = barStart + e * kBeat / 2;
            AddTone(b, start, NoteHz(c.tones[riff[e]]), 0.1f, {0.002f, 0.12f, 0.35f * beat, 0.08f}, Pluck(), true);
        }
        // Kick on every beat, clap on 2 and 4, hats on the off-beats.
        for (int q = 0; q < 4; ++q) {
            const int start = barStart + q * kBeat;
            AddSweep(b, start, 120.0f, 45.0f, 0.07f, 0.5f, {0.001f, 0.08f, 0.2f, 0.05f}, true);
            if (q % 2 == 1)
                AddNoiseBurst(b, start, 0.2f, 0.05f, 0.3f, 800.0f, 4000.0f, 0x5eed0090u + std::uint32_t(bar * 4 + q),
                              true);
            AddNoiseBurst(b, start + kBeat / 2, 0.06f, 0.012f, 0.25f, 6000.0f, 14000.0f,
                          0x5eed00a0u + std::uint32_t(bar * 4 + q), true);
        }
    }
    return Finish("RaceMusic", b, 0.7f, true);
}

AudioClipPtr SoundSynth::Harbour() {
    const int n = Samples(5.0f);
    Buffer b = Noise(n, 0x5eed00b1u);
    // Waves: low noise swelling twice in the loop, like water on a quay.
    OnePole p1(120.0f), p2(900.0f);
    FilterCircular(b, [&](std::size_t i, float x) {
        const float t = float(i) / float(n);
        const float swell = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(kTwoPi * 2.0f * t - 1.2f));
        return (p1.Low(x) * 2.2f + p2.Low(x) * 0.5f) * swell;
    });
    return Finish("Harbour", b, 0.5f, true);
}

SoundSynth::ClipTable SoundSynth::BuildDefaultClips() {
    ClipTable t;
    for (AudioClipPtr clip :
         {StartBeep(), StartTone(), Refuel(), HitSmall(), HitNormal(), HitBig(), ResultJingle(), CoinTick(), Click(),
          SprayPaint(), SprayShake(), BuyCar(), BuyUpgrade(), EngineIdle(), EngineLow(), EngineHigh(), Rain(), Wind(),
          Waterfall(), GarageMusic(), RaceMusic(), Harbour(), CarEngineIdle(), CarEngineLow(), CarEngineHigh()}) {
        if (clip) t.emplace(clip->Name(), std::move(clip));
    }
    return t;
}

SoundSynth::ClipTable SoundSynth::DeferredDefaultClips() {
    struct Recipe {
        const char* name;
        int samples;  // what the recipe makes, known without making it
        AudioClipPtr (*make)();
    };
    const Recipe recipes[] = {
        {"StartBeep", Samples(0.18f), &StartBeep},
        {"StartTone", Samples(0.75f), &StartTone},
        {"Refuel", Samples(1.3f), &Refuel},
        {"HitSmall", Samples(ImpactSeconds(0.25f)), &HitSmall},
        {"HitNormal", Samples(ImpactSeconds(0.55f)), &HitNormal},
        {"HitBig", Samples(ImpactSeconds(1.0f)), &HitBig},
        {"ResultJingle", Samples(1.7f), &ResultJingle},
        {"CoinTick", Samples(0.08f), &CoinTick},
        {"Click", Samples(0.03f), &Click},
        {"SprayPaint", Samples(0.7f), &SprayPaint},
        {"SprayShake", Samples(0.55f), &SprayShake},
        {"BuyCar", Samples(1.1f), &BuyCar},
        {"BuyUpgrade", Samples(0.75f), &BuyUpgrade},
        {"EngineIdle", 1000 * 44, &EngineIdle},
        {"EngineLow", 400 * 110, &EngineLow},
        {"EngineHigh", 250 * 176, &EngineHigh},
        {"Rain", Samples(3.0f), &Rain},
        {"Wind", Samples(6.0f), &Wind},
        {"Waterfall", Samples(4.0f), &Waterfall},
        {"GarageMusic", kGarageBeat * 4 * kGarageBars, &GarageMusic},
        {"RaceMusic", kRaceBeat * 4 * kRaceBars, &RaceMusic},
        {"Harbour", Samples(5.0f), &Harbour},
        {"CarEngineIdle", 1000 * 44, &CarEngineIdle},
        {"CarEngineLow", 400 * 110, &CarEngineLow},
        {"CarEngineHigh", 250 * 176, &CarEngineHigh},
    };
    ClipTable t;
    for (const Recipe& r : recipes) {
        auto make = [f = r.make] {
            AudioClipPtr c = f();
            if (!c) return std::vector<std::int16_t>();
            auto s = c->Samples();
            return std::vector<std::int16_t>(s.begin(), s.end());
        };
        if (AudioClipPtr clip = AudioClip::Deferred(r.name, std::size_t(r.samples), kRate, make))
            t.emplace(clip->Name(), std::move(clip));
    }
    return t;
}

} // namespace eng
