/*
 * Gives audio tests a world on a loopback device, so no sound hardware is needed, along with
 * generated tones and shortcuts to the services. The constructor sets up a temporary folder and
 * the preferences once; Start then builds a world and its services, and may be called again to
 * imitate a restart. The shortcuts go through static instances, so they need a world with those
 * services. References taken from them end with that world.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioOutput.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/audio/SoundSource.h"
#include "framework/core/Framework.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/startup/ZarvikSettings.h"
#include "framework/timing/TimeManager.h"
#include "tests/support/SceneFixture.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

// Interleaved-free mono 16-bit samples of a 440 Hz tone.
inline std::vector<int16_t> ToneSamples(float seconds, int rate) {
    // The length is cut to whole samples: 0.5 s at 22050 Hz gives 11025. The peak of 12000 stays
    // well inside the 16-bit limit of 32767.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(12000 * std::sin(2.0 * std::numbers::pi * 440.0 * double(i) / rate));
    return samples;
}

// A world on a loopback device, preferences in a fresh folder (kept across a restart),
// and the services of start-up up to the audio ones, in start-up order.
struct AudioFixture : ::testing::Test, Engine::Test::SceneFixture {
    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    // Kept across Start, so what a test changes here also applies to the next world.
    std::shared_ptr<Zarvik::ZarvikSettings> settings = std::make_shared<Zarvik::ZarvikSettings>();

    AudioFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-audio-XXXXXX").string();
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable string
        // rather than a literal.
        folder = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder / "assets" / "audio");
        // Configured here and not in Start, so that a restarted world finds the same preferences.
        Zarvik::Framework::Configure({folder / "data"});
    }
    ~AudioFixture() override {
        // The services go with the world before the framework shuts down, and the folder is
        // removed last, when they no longer use it.
        world.reset();
        Zarvik::Framework::Shutdown();
        std::filesystem::remove_all(folder);
    }

    void SetUp() override { Start(); }

    // A new world, as after a restart of the game: same preferences file.
    void Start() {
        world.reset();
        world = std::make_unique<Engine::World>((folder / "assets").string());
        Zarvik::ZarvikSettings::SetInstance(settings);
        auto device = Engine::AudioDevice::CreateLoopback();
        // ASSERT leaves only the function it stands in, which must return void; without a device
        // no services are created.
        ASSERT_NE(device, nullptr);
        Zarvik::AudioOutput::Of(*world).SetDevice(std::move(device));
        // Time and data come before the audio services, the same relative order as in the real
        // start-up.
        Service<Zarvik::TimeManager>("TimeManager");
        Service<Zarvik::DataManager>("DataManager");
        Service<Zarvik::AudioGroupManager>("AudioGroupManager");
        Service<Zarvik::AudioSettingsManager>("AudioSettingsManager");
        Service<Zarvik::AudioStreamManager>("AudioStreamManager");
    }

    template <class T> T* Service(const char* name) { return world->CreateObject(name)->AddComponent<T>(); }

    Engine::AudioDevice& Device() { return Zarvik::AudioOutput::Of(*world).Device(); }

    // The samples are mono at 22050 Hz, matching the 1 and 22050 passed along. Needs the device
    // that Start sets.
    std::shared_ptr<Engine::AudioClip> Tone(float seconds, std::string name = "tone") {
        return Engine::AudioClip::FromSamples(Device(), std::move(name), ToneSamples(seconds, 22050), 1, 22050).clip;
    }

    // A tone written as a WAV file under the asset folder; returns its asset path.
    std::string ToneFile(const std::string& stem, float seconds) {
        const int rate = 22050;
        auto samples = ToneSamples(seconds, rate);
        std::string path = "audio/" + stem + ".wav";
        std::ofstream out(folder / "assets" / path, std::ios::binary);
        // Writes the value's bytes as they lie in memory. WAV fields are little-endian, so this
        // relies on a little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        // The comma operator keeps the fields in header order. The RIFF size leaves out its own
        // first 8 bytes: one second gives 44100 data bytes, so 36 + 44100 = 44136. The fields
        // after the 16 mean PCM, one channel, the sample rate, bytes per second, 2 bytes per
        // sample frame and 16 bits.
        out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
            u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
        // The stream closes on return, so the caller finds a complete file.
        return path;
    }

    Engine::World& SteppedWorld() override { return *world; }

    static Zarvik::IAudioSettingsManager& Master() { return *Zarvik::AudioSettingsManager::Instance(); }
    static Zarvik::IAudioGroupManager& Groups() { return *Zarvik::AudioGroupManager::Instance(); }
    static Zarvik::IAudioGroup& Music() { return *Groups().MusicGroup(); }
    static Zarvik::IAudioGroup& Default() { return *Groups().DefaultGroup(); }
    static Zarvik::DataContainer& Data() { return Zarvik::DataManager::Instance()->DataContainer(); }
    static Zarvik::ITimeManager& Time() { return *Zarvik::TimeManager::Instance(); }

    // The stream must be an AudioStream that currently has a source.
    static Zarvik::SoundSource& SourceOf(Zarvik::IAudioStream* stream) {
        return *dynamic_cast<Zarvik::AudioStream*>(stream)->Source();
    }

    // What OpenAL itself was given, not what the wrapper remembers.
    static float Gain(Zarvik::IAudioStream* stream) {
        // A gain cannot be negative, so -1 still standing after the call shows that the query
        // failed.
        ALfloat gain = -1;
        alGetSourcef(SourceOf(stream).Native().NativeHandle(), AL_GAIN, &gain);
        return gain;
    }
    static float AlPitch(Zarvik::IAudioStream* stream) {
        ALfloat pitch = -1;
        alGetSourcef(SourceOf(stream).Native().NativeHandle(), AL_PITCH, &pitch);
        return pitch;
    }
};
