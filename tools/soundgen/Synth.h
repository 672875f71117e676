#pragma once

// Building blocks of the game's sounds: pure arithmetic on sample vectors, with a fixed-seed
// noise generator, so the same code always makes the same samples.

#include <cstdint>
#include <vector>

namespace SoundGen {

constexpr int SampleRate = 22050;
// Partials above this are left out: at 22050 Hz anything higher folds back as noise.
constexpr double HighestPartial = 10000.0;

using Signal = std::vector<double>;

class Noise {
public:
    explicit Noise(uint32_t seed = 0x5eed1234u) : _state(seed) {}
    double Next();  // uniform in [-1, 1]

private:
    uint32_t _state;
};

Signal Silence(double seconds);
std::size_t Samples(double seconds);
double MidiToHz(double note);

// Adds `sound` into `out` from `start` seconds on, times `gain`. With `wrap` the part that
// runs past the end comes in again at the start: a loop rendered this way has no seam.
void Mix(Signal& out, const Signal& sound, double start, double gain, bool wrap = false);

// A note of `partials` harmonics (amplitude 1/k^tilt), with attack, a hold of `length`
// seconds and an exponential release of `release` seconds. `vibrato` is a depth in
// semitones at 5.5 Hz, reached after half a second.
struct Voice {
    int partials = 8;
    double tilt = 1.0;
    bool oddOnly = false;
    double attack = 0.01;
    double release = 0.2;
    double vibrato = 0.0;
    double detune = 0.0;  // a second copy this many semitones up, for width
};
Signal Note(double frequency, double length, const Voice& voice);

// A struck note: partials at the given frequency ratios, each decaying faster the higher it is.
Signal Strike(double frequency, const std::vector<double>& ratios, double decay, double seconds);

// A pitch falling from `fromHz` to `toHz` with time constant `sweep`, decaying over `decay`.
Signal Sweep(double fromHz, double toHz, double sweep, double decay, double seconds);

// Noise through a one-pole low-pass (`smoothing` 0…1, lower is darker), decaying over `decay`.
Signal NoiseBurst(double smoothing, double decay, double seconds, uint32_t seed, bool highPass = false);

// Fades in over `in` and out over `out` seconds, so a sound starts and ends at zero.
void Fade(Signal& s, double in, double out);
// Scales so the loudest sample is `peak`.
void Normalize(Signal& s, double peak);
// tanh saturation: glues a mix together and keeps peaks round.
void Saturate(Signal& s, double drive);

}  // namespace SoundGen
