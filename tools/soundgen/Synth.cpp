/*
 * Makes tones, strikes, sweeps and noise bursts as vectors of doubles, and mixes and shapes them.
 * Each generator starts from Silence of the full length and fills it sample by sample, with time
 * counted from the sound's own start. The generators do not level their output, and partials can
 * add up past 1, so Normalize or Saturate brings a finished mix into range. The only state kept
 * between calls is the one inside a Noise object.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {

namespace {
constexpr double Tau = 2.0 * std::numbers::pi;
}

// A linear congruential step modulo 2^32 through unsigned wrap-around. The low 8 bits, the least
// random, are dropped; the other 24 divided by 2^23 give 0 up to just under 2, then shifted down
// by 1.
double Noise::Next() {
    _state = _state * 1664525u + 1013904223u;
    return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

// Rounds to the nearest sample: 0.001 s is 22.05, so 22. The time must not be negative.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * SampleRate)); }

Signal Silence(double seconds) { return Signal(Samples(seconds), 0.0); }

// Note 69 is 440 Hz and 12 more doubles it, so 81 gives 880; fractions of a note work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// `out` never grows. With 100 samples in it, a sound of 20 starting at 90 loses its last 10, or
// with `wrap` adds them at 0 to 9.
void Mix(Signal& out, const Signal& sound, double start, double gain, bool wrap) {
    if (out.empty()) return;
    const std::size_t first = Samples(start);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += gain * sound[i];
    }
}

Signal Note(double frequency, double length, const Voice& voice) {
    // Five release times let the tail fall to e^-5, under 1 % of its level.
    Signal out = Silence(length + voice.release * 5);
    std::vector<double> weights;
    for (int k = 1; k <= voice.partials; ++k)
        weights.push_back(voice.oddOnly && k % 2 == 0 ? 0.0 : 1.0 / std::pow(k, voice.tilt));
    const double total = static_cast<double>(out.size()) / SampleRate;
    for (int copy = 0; copy < (voice.detune > 0 ? 2 : 1); ++copy) {
        const double base = frequency * std::pow(2.0, copy * voice.detune / 12.0);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double depth = voice.vibrato * std::min(1.0, t / 0.5);
            const double f = base * std::pow(2.0, depth * std::sin(Tau * 5.5 * t) / 12.0);
            // Adding up phase keeps the wave continuous while vibrato bends the pitch; computing
            // it from t and the current f would make it jump.
            phase += Tau * f / SampleRate;
            double sample = 0.0;
            for (int k = 1; k <= voice.partials && f * k <= HighestPartial; ++k)
                if (weights[k - 1] > 0) sample += weights[k - 1] * std::sin(phase * k);
            double envelope = std::min(1.0, t / voice.attack);
            if (t > length) envelope *= std::exp(-(t - length) / voice.release);
            envelope *= std::min(1.0, (total - t) / 0.005);  // nothing cut off at the end
            out[i] += envelope * sample;
        }
    }
    return out;
}

// The ratios must rise, since the first partial that is too high ends the loop. With a decay of 1
// s the first three partials get 1, 0.56 and 0.38 s.
Signal Strike(double frequency, const std::vector<double>& ratios, double decay, double seconds) {
    Signal out = Silence(seconds);
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        const double f = frequency * ratios[p];
        if (f > HighestPartial) break;
        const double partialDecay = decay / (1.0 + 0.8 * static_cast<double>(p));
        const double amplitude = 1.0 / (1.0 + static_cast<double>(p));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            out[i] += amplitude * std::min(1.0, t / 0.001) * std::exp(-t / partialDecay) * std::sin(Tau * f * t);
        }
    }
    Fade(out, 0.0, 0.01);
    return out;
}

Signal Sweep(double fromHz, double toHz, double sweep, double decay, double seconds) {
    Signal out = Silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // After one `sweep` about 37 % of the distance is left: from 200 to 50 Hz, that is 105 Hz.
        phase += Tau * (toHz + (fromHz - toHz) * std::exp(-t / sweep)) / SampleRate;
        out[i] = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::sin(phase);
    }
    Fade(out, 0.0, 0.01);
    return out;
}

Signal NoiseBurst(double smoothing, double decay, double seconds, uint32_t seed, bool highPass) {
    Signal out = Silence(seconds);
    Noise noise(seed);
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double white = noise.Next();
        // `low` moves a fraction of the way to each new value; what it fails to follow is the
        // high-pass output.
        low += smoothing * (white - low);
        out[i] = (highPass ? white - low : low) * std::min(1.0, t / 0.001) * std::exp(-t / decay);
    }
    Fade(out, 0.0, 0.01);
    return out;
}

void Fade(Signal& s, double in, double out) {
    const std::size_t fadeIn = Samples(in), fadeOut = Samples(out);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = 1.0;
        if (i < fadeIn) g *= static_cast<double>(i) / static_cast<double>(fadeIn);
        // The last sample gets exactly 0: a fade of 4 samples runs 3/4, 2/4, 1/4, 0. A zero-length
        // fade never enters its branch, so nothing is divided by zero.
        if (s.size() - i <= fadeOut) g *= static_cast<double>(s.size() - 1 - i) / static_cast<double>(fadeOut);
        s[i] *= g;
    }
}

// A silent signal is left as it is, as there is no peak to scale by.
void Normalize(Signal& s, double peak) {
    double loudest = 0.0;
    for (double v : s) loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (double& v : s) v *= peak / loudest;
}

void Saturate(Signal& s, double drive) {
    // Dividing by tanh(drive) keeps 1 at 1 and lifts what lies below: with a drive of 2, 0.5
    // becomes about 0.79. The drive must not be 0.
    for (double& v : s) v = std::tanh(drive * v) / std::tanh(drive);
}

}  // namespace SoundGen
