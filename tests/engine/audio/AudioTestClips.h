/*
 * Builds sine tones in memory for the audio tests, so they need no sound files.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

// A mono 440 Hz tone of the given length at 22050 Hz.
inline std::unique_ptr<Engine::AudioClip> MakeTone(Engine::AudioDevice& device, float seconds,
                                                   std::string name = "tone") {
    const int rate = 22050;
    // A fraction of a sample is cut off: 0.5 s gives 11025 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The peak of 12000 stays well inside the 16-bit range, so the cast cannot overflow.
        samples[i] =
            static_cast<int16_t>(12000 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
    }
    return Engine::AudioClip::FromSamples(device, std::move(name), samples, 1, rate).clip;
}
