// vorn_soundgen <outdir>: makes the game's sounds, 22050 Hz mono. Short effects are 16-bit
// WAV; the music and the longer jingles are OGG Vorbis.

#include "Effects.h"
#include "Music.h"
#include "Synth.h"

#include <fmt/core.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using SoundGen::Signal;

constexpr double VorbisQuality = 0.45;  // 0…1; about 5 kB a second for this mono music

// The extension picks the format: .ogg gives Vorbis, any other 16-bit PCM. False means the file
// could not be opened or took fewer samples than it was given.
bool Write(const std::filesystem::path& file, const Signal& signal) {
    const bool ogg = file.extension() == ".ogg";
    SF_INFO info{};
    info.samplerate = SoundGen::SampleRate;
    info.channels = 1;
    info.format = ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        fmt::print(stderr, "cannot write {}: {}\n", file.string(), sf_strerror(nullptr));
        return false;
    }
    if (ogg) {
        // The command takes a pointer, hence the local copy, and has to come before the first
        // sample is written.
        double quality = VorbisQuality;
        sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // Limits a copy, so 1.2 is stored as 1.0 instead of wrapping round in the 16-bit conversion.
    std::vector<double> clamped(signal.size());
    std::transform(signal.begin(), signal.end(), clamped.begin(), [](double v) { return std::clamp(v, -1.0, 1.0); });
    const auto count = static_cast<sf_count_t>(clamped.size());
    const bool ok = sf_write_double(out, clamped.data(), count) == count;
    // Closing flushes the encoder, so the size printed below is that of the finished file.
    sf_close(out);
    if (ok) {
        fmt::print("{} ({:.2f} s, {} bytes)\n", file.string(), static_cast<double>(count) / SoundGen::SampleRate,
                   std::filesystem::file_size(file));
    }
    return ok;
}

// Reads a written loop back and compares the jump from its last sample to its first with
// the largest step between neighbours near the seam: a click would stand far above them.
bool CheckSeam(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) return false;
    std::vector<short> samples(static_cast<std::size_t>(info.frames));
    const sf_count_t read = sf_readf_short(in, samples.data(), info.frames);
    sf_close(in);
    // Two windows of 128 samples, one at each end, need 256 to stay apart; a shorter file counts
    // as failed.
    if (read < 256) return false;
    samples.resize(static_cast<std::size_t>(read));
    const int seam = std::abs(samples.front() - samples.back());
    int nearby = 0;
    // Covers the 127 steps inside each window; the seam itself is left out of the measure.
    for (std::size_t i = 0; i + 1 < 128; ++i) {
        nearby = std::max(nearby, std::abs(samples[i + 1] - samples[i]));
        const std::size_t j = samples.size() - 1 - i;
        nearby = std::max(nearby, std::abs(samples[j] - samples[j - 1]));
    }
    fmt::print("{}: seam step {} against at most {} between neighbours beside it\n", file.string(), seam, nearby);
    // The floor of 64 keeps a quiet seam from failing: a step of 40 passes beside neighbours of
    // 10, while 400 fails beside 300.
    return seam <= std::max(nearby, 64);
}

}  // namespace

int main(int argc, char** argv) {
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
    using namespace SoundGen;
    // The generators run only when the loop below calls them, so one clip is held in memory at a
    // time.
    const std::vector<std::pair<const char*, std::function<Signal()>>> clips = {
        {"block_impact_1.wav", [] { return BlockLanding(0); }},
        {"block_impact_2.wav", [] { return BlockLanding(1); }},
        {"collide_1.wav", [] { return Bump(0); }},
        {"collide_2.wav", [] { return Bump(1); }},
        {"bridge_step.wav", StepLaid},
        {"gate.wav", GatePassed},
        {"win.ogg", WinFanfare},
        {"lose.ogg", LossJingle},
        {"music.ogg", RaceMusic},
    };
    bool ok = true;
    // Write stands before `&& ok`, so one failed clip does not stop the rest from being made.
    for (const auto& [name, make] : clips) ok = Write(dir / name, make()) && ok;
    if (ok && !CheckSeam(dir / "music.ogg")) {
        fmt::print(stderr, "music.ogg clicks where it loops\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
