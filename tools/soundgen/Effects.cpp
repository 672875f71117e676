#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {

// Modes of a struck wooden bar: strongly inharmonic, the reason a knock sounds like wood.
const std::vector<double> WoodModes = {1.0, 2.57, 4.21, 6.1};
// A small bell's partials.
const std::vector<double> BellModes = {1.0, 2.0, 2.76, 4.07, 5.4};

// Shared by the fanfare and the loss jingle, which adjust copies of it.
const Voice Brass{.partials = 14, .tilt = 1.1, .attack = 0.03, .release = 0.12, .detune = 0.08};

}  // namespace

Signal BlockLanding(int variant) {
    const double pitch = variant == 0 ? 430.0 : 510.0;
    Signal out = Silence(0.18);
    Mix(out, Strike(pitch, WoodModes, 0.035, 0.18), 0.0, 0.6);
    Mix(out, Sweep(170.0, 110.0, 0.02, 0.03, 0.12), 0.0, 0.5);
    Mix(out, NoiseBurst(0.5, 0.004, 0.03, 0x1234u + variant), 0.0, 0.5);
    // Driven, so the knock gains body at the same peak: a pickup is heard over the music.
    Normalize(out, 1.0);
    Saturate(out, 2.0);
    Normalize(out, 0.9);
    return out;
}

Signal Bump(int variant) {
    const double low = variant == 0 ? 95.0 : 80.0;
    Signal out = Silence(0.32);
    Mix(out, Sweep(low * 2.2, low * 0.6, 0.04, 0.09, 0.3), 0.0, 0.8);
    Mix(out, NoiseBurst(0.06, 0.05, 0.2, 0xb0b0u + variant), 0.0, 1.4);
    const Voice oof{.partials = 5, .tilt = 1.5, .attack = 0.01, .release = 0.05};
    Signal grunt = Silence(0.25);
    const double from = variant == 0 ? 330.0 : 290.0;
    // Each note drops by 9% of the first: 330, 300.3, 270.6 and 240.9 Hz for variant 0, starting
    // 35 ms apart. The grunt is built on its own so that one gain sets its level against the thud.
    for (int step = 0; step < 4; ++step) Mix(grunt, Note(from * (1.0 - 0.09 * step), 0.03, oof), 0.035 * step, 1.0);
    Mix(out, grunt, 0.015, 0.18);
    Saturate(out, 1.5);
    Normalize(out, 0.85);
    return out;
}

Signal StepLaid() {
    Signal out = Silence(0.22);
    Mix(out, Strike(760.0, WoodModes, 0.03, 0.16), 0.0, 0.6);
    Mix(out, NoiseBurst(0.9, 0.003, 0.02, 0x57e9u, true), 0.0, 0.35);
    const Voice blip{.partials = 3, .tilt = 2.0, .attack = 0.004, .release = 0.03};
    Mix(out, Note(MidiToHz(79), 0.03, blip), 0.025, 0.25);
    Mix(out, Note(MidiToHz(84), 0.04, blip), 0.06, 0.25);
    // Driven like the pickup's knock: loud enough at a lower peak, as the two often sound together.
    Normalize(out, 1.0);
    Saturate(out, 2.0);
    Normalize(out, 0.75);
    return out;
}

Signal GatePassed() {
    Signal out = Silence(0.9);
    // Noise through a resonator whose centre rises from 500 Hz to 3 kHz: the whoosh.
    Noise noise(0x9a7eu);
    // The two memories of a state-variable filter; they must carry over from sample to sample.
    double band = 0.0, low = 0.0;
    const std::size_t whoosh = Samples(0.4);
    for (std::size_t i = 0; i < whoosh; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // Rises evenly in pitch, not in hertz: halfway, at 0.2 s, the centre is 500 * sqrt(6),
        // about 1225 Hz.
        const double centre = 500.0 * std::pow(6.0, t / 0.4);
        const double f = 2.0 * std::sin(3.14159265 * centre / SampleRate);
        // The factor on band is the damping: a smaller one would make the resonance narrower and
        // louder.
        const double high = noise.Next() - low - 0.6 * band;
        band += f * high;
        low += f * band;
        // Half a sine, zero at both ends, so the noise neither starts nor stops with a click.
        const double envelope = std::sin(3.14159265 * t / 0.4);
        out[i] += 0.5 * envelope * band;
    }
    Mix(out, Strike(MidiToHz(88), BellModes, 0.35, 0.6), 0.22, 0.35);
    Mix(out, Strike(MidiToHz(95), BellModes, 0.3, 0.55), 0.3, 0.25);
    Fade(out, 0.0, 0.05);
    Normalize(out, 0.75);
    return out;
}

Signal WinFanfare() {
    Signal out = Silence(2.4);
    const Voice brass = Brass;
    // G4 C5 E5 quick, then G5 and a held C major chord.
    const double notes[][3] = {{0.0, 0.12, 67}, {0.15, 0.12, 72}, {0.3, 0.12, 76}, {0.45, 0.3, 79}};
    // Each row is start in seconds, length in seconds, MIDI note.
    for (const auto& n : notes) Mix(out, Note(MidiToHz(n[2]), n[1], brass), n[0], 0.3);
    Voice held = brass;
    held.vibrato = 0.12;
    held.release = 0.35;
    for (double note : {72.0, 76.0, 79.0, 84.0}) Mix(out, Note(MidiToHz(note), 1.0, held), 0.8, 0.22);
    Mix(out, Strike(MidiToHz(96), BellModes, 0.6, 1.4), 0.8, 0.12);
    Mix(out, NoiseBurst(0.7, 0.5, 1.5, 0xc4a5u, true), 0.8, 0.1);  // cymbal
    // Drum hits under the first note, the G5 and the chord.
    for (double at : {0.0, 0.45, 0.8}) Mix(out, Sweep(140.0, 55.0, 0.03, 0.12, 0.35), at, 0.5);
    Fade(out, 0.0, 0.1);
    Saturate(out, 1.2);
    Normalize(out, 0.85);
    return out;
}

Signal LossJingle() {
    Signal out = Silence(2.5);
    Voice trombone = Brass;
    trombone.partials = 9;
    trombone.tilt = 1.4;
    trombone.attack = 0.05;
    trombone.release = 0.1;
    // Three falling steps, then a long low note that wobbles and sinks.
    const double steps[][3] = {{0.0, 0.3, 62}, {0.4, 0.3, 61}, {0.8, 0.3, 60}};
    for (const auto& n : steps) Mix(out, Note(MidiToHz(n[2]), n[1], trombone), n[0], 0.35);
    Voice last = trombone;
    last.vibrato = 0.45;
    last.release = 0.3;
    // Rendered at a steady pitch first; the loop below bends it by reading it ever more slowly.
    Signal low = Note(MidiToHz(59), 0.9, last);
    // The last note sags a semitone and a half as it dies.
    Signal sagged(low.size(), 0.0);
    double read = 0.0;
    for (std::size_t i = 0; i < sagged.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const auto at = static_cast<std::size_t>(read);
        // Interpolation needs the sample after this one too, so reading stops before the last.
        if (at + 1 >= low.size()) break;
        const double frac = read - static_cast<double>(at);
        sagged[i] = low[at] * (1 - frac) + low[at + 1] * frac;
        // The step shrinks from 1 to 2^(-1.5/12), about 0.917, over 1.2 s and then stays there. As
        // it is never above 1, read cannot overtake i, and the stretched note's tail is cut off
        // where sagged ends.
        read += std::pow(2.0, -1.5 * std::min(1.0, t / 1.2) / 12.0);
    }
    Mix(out, sagged, 1.2, 0.4);
    Fade(out, 0.0, 0.1);
    Normalize(out, 0.8);
    return out;
}

}  // namespace SoundGen
