// vorn_soundgen <outdir>: synthesises the game's sound effects as 16-bit mono WAV.
// Pure arithmetic and a fixed-seed noise generator, so every run writes the same bytes.

#include <fmt/core.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Tau = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

class Noise {
public:
    double Next()  // uniform in [-1, 1]
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t _state = 0x5eed1234u;
};

Signal Silence(double seconds)
{
    return Signal(static_cast<size_t>(std::lround(seconds * SampleRate)), 0.0);
}

// Adds a tone starting at `start` seconds: attack, then exponential decay.
void AddNote(Signal& out, double start, double length, double frequency, double amplitude,
             double decay, double attack = 0.004)
{
    const auto first = static_cast<size_t>(std::lround(start * SampleRate));
    const auto count = static_cast<size_t>(std::lround(length * SampleRate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay) *
                                std::min(1.0, (length - t) / 0.01);  // no click at the end
        const double tone = std::sin(Tau * frequency * t) + 0.3 * std::sin(Tau * 2 * frequency * t);
        out[first + i] += amplitude * envelope * tone;
    }
}

Signal Pluck(double frequency)
{
    Signal out = Silence(0.12);
    AddNote(out, 0.0, 0.12, frequency, 0.5, 0.025, 0.001);
    Noise noise;
    for (size_t i = 0; i < 66 && i < out.size(); ++i) {  // 3 ms of tick
        out[i] += 0.25 * noise.Next() * (1.0 - static_cast<double>(i) / 66.0);
    }
    return out;
}

Signal Arpeggio(const std::vector<double>& frequencies, double noteLength)
{
    Signal out = Silence(noteLength * static_cast<double>(frequencies.size()));
    for (size_t n = 0; n < frequencies.size(); ++n) {
        const bool last = n + 1 == frequencies.size();
        AddNote(out, noteLength * static_cast<double>(n), last ? noteLength : noteLength * 1.5,
                frequencies[n], 0.35, last ? 0.25 : 0.12);
    }
    return out;
}

Signal Thump(double fromHz, double toHz)
{
    Signal out = Silence(0.2);
    Noise noise;
    double phase = 0.0;
    double smoothed = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double frequency = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        phase += Tau * frequency / SampleRate;
        smoothed += 0.08 * (noise.Next() - smoothed);  // low-passed noise for the body
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.05) *
                                std::min(1.0, (0.2 - t) / 0.01);
        out[i] = envelope * (0.7 * std::sin(phase) + 0.6 * smoothed);
    }
    return out;
}

// Four one-second chords whose notes fade out inside their bar, so the end meets
// the start without a seam.
Signal MusicLoop()
{
    const std::vector<std::vector<double>> chords = {
        {220.00, 261.63, 329.63},  // A minor
        {174.61, 220.00, 261.63},  // F major
        {196.00, 261.63, 329.63},  // C major, first inversion
        {196.00, 246.94, 293.66},  // G major
    };
    Signal out = Silence(4.0);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (double frequency : chords[bar]) {
            AddNote(out, static_cast<double>(bar), 1.0, frequency, 0.12, 0.6, 0.08);
        }
        AddNote(out, static_cast<double>(bar) + 0.5, 0.5, chords[bar][2] * 2, 0.06, 0.2, 0.01);
    }
    return out;
}

bool Write(const std::filesystem::path& file, const Signal& signal)
{
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        fmt::print(stderr, "cannot write {}: {}\n", file.string(), sf_strerror(nullptr));
        return false;
    }
    std::vector<short> pcm(signal.size());
    std::transform(signal.begin(), signal.end(), pcm.begin(), [](double v) {
        return static_cast<short>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    });
    const bool ok = sf_write_short(out, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
                    static_cast<sf_count_t>(pcm.size());
    sf_close(out);
    if (ok) {
        fmt::print("{} ({:.2f} s)\n", file.string(), static_cast<double>(pcm.size()) / SampleRate);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fmt::print(stderr, "usage: vorn_soundgen <outdir>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        fmt::print(stderr, "cannot create {}: {}\n", dir.string(), error.message());
        return 1;
    }
    const std::vector<std::pair<const char*, std::function<Signal()>>> clips = {
        {"block_impact_1.wav", [] { return Pluck(880.0); }},
        {"block_impact_2.wav", [] { return Pluck(1046.5); }},
        {"win.wav", [] { return Arpeggio({523.25, 659.25, 783.99, 1046.50}, 0.2); }},
        {"lose.wav", [] { return Arpeggio({392.00, 329.63, 261.63, 196.00}, 0.2); }},
        {"collide_1.wav", [] { return Thump(140.0, 50.0); }},
        {"collide_2.wav", [] { return Thump(110.0, 40.0); }},
        {"music.wav", MusicLoop},
    };
    bool ok = true;
    for (const auto& [name, make] : clips) {
        ok = Write(dir / name, make()) && ok;
    }
    return ok ? 0 : 1;
}
