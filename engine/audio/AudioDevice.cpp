#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__  // the browser's OpenAL has no loopback, and no ALSA beneath it
#include <AL/alext.h>
#include <alsa/asoundlib.h>
#endif

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

// The context OpenAL calls currently go to; every entry point switches on demand
// so several devices (tests) can live side by side.
ALCcontext* g_current = nullptr;

// The exchange lets exactly one caller through, even when several threads fail to open a device at
// once.
void SayMutedOnce(const char* reason) {
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        Log::Warning("Audio device unavailable ({}); running muted", reason);
    }
}

bool g_showLibraryMessages = false;

#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// OpenAL Soft reads its log level once, at its first call, and loads ALSA into this process,
// so both must be told before the first device opens.
void QuietLibrariesUnlessShown() {
#ifndef __EMSCRIPTEN__
    if (g_showLibraryMessages) {
        return;
    }
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
}

}  // namespace

void AudioDevice::ShowLibraryMessages(bool show) { g_showLibraryMessages = show; }

std::unique_ptr<AudioDevice> AudioDevice::CreateSilent() {
    std::unique_ptr<AudioDevice> result(new AudioDevice(Mode::Silent));
    result->_sampleRate = 44100;  // nominal, for Render's frame count
    return result;
}

// Never returns null: each failure closes what was opened and hands back a silent device.
std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    QuietLibrariesUnlessShown();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        SayMutedOnce("no output device could be opened");
        return CreateSilent();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        SayMutedOnce("cannot create an OpenAL context");
        return CreateSilent();
    }
    std::unique_ptr<AudioDevice> result(new AudioDevice(Mode::Output));
    result->_device = device;
    result->_context = context;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    result->_sampleRate = rate;
    Log::Info("Audio output: {} at {} Hz", alcGetString(device, ALC_DEVICE_SPECIFIER), rate);
    return result;
}

std::unique_ptr<AudioDevice> AudioDevice::CreateLoopback([[maybe_unused]] int sampleRate) {
#ifdef __EMSCRIPTEN__
    Log::Error("OpenAL loopback rendering is not available in a browser");
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("OpenAL loopback rendering (ALC_SOFT_loopback) is not available");
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) {
        Log::Error("OpenAL loopback entry points are missing");
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        Log::Error("Cannot open an OpenAL loopback device");
        return nullptr;
    }
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        Log::Error("Cannot create an OpenAL loopback context at {} Hz", sampleRate);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> result(new AudioDevice(Mode::Loopback));
    result->_device = device;
    result->_context = context;
    result->_renderSamples = reinterpret_cast<void*>(render);
    result->_sampleRate = sampleRate;
    return result;
#endif
}

AudioDevice::~AudioDevice() {
    // Survivors become inert rather than dangling.
    for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
        // Loops over a copy, so the device's own list may change during the calls. Sources go
        // before clips, since a buffer still attached to a source cannot be deleted.
        source->Detach();
    }
    for (AudioClip* clip : std::vector<AudioClip*>(_clips)) {
        clip->Detach();
    }
    if (_context) {
        auto* context = static_cast<ALCcontext*>(_context);
        // A stale pointer here could match a later context created at the same address, and
        // MakeCurrent would then skip the switch.
        if (g_current == context) {
            alcMakeContextCurrent(nullptr);
            g_current = nullptr;
        }
        // The context goes first, because a device that still has contexts cannot be closed.
        alcDestroyContext(context);
    }
    if (_device) {
        alcCloseDevice(static_cast<ALCdevice*>(_device));
    }
}

// Must succeed before any al call made for this device. Returns false when there is no context, as
// on a silent device, or when the switch fails; the record changes only after a successful switch.
bool AudioDevice::MakeCurrent() const {
    auto* context = static_cast<ALCcontext*>(_context);
    if (!context) {
        return false;
    }
    if (g_current != context) {
        if (!alcMakeContextCurrent(context)) {
            return false;
        }
        g_current = context;
    }
    return true;
}

void AudioDevice::RenderInto(std::vector<float>& samples, int frames) {
    samples.resize(static_cast<size_t>(frames) * 2);
#ifndef __EMSCRIPTEN__  // a browser never makes a loopback device
    if (frames > 0) {
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_renderSamples)(static_cast<ALCdevice*>(_device), samples.data(),
                                                                 frames);
    }
#endif
}

void AudioDevice::Advance(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    _time += seconds;
    switch (_mode) {
        case Mode::Loopback: {
            // The fraction of a frame is carried over, so that rounding never drifts. At 44100 Hz
            // a step of 0.016 s is 705.6 frames: 705 are rendered and 0.6 kept, and the next step
            // makes 706.2, so 706 are rendered.
            _unrenderedFrames += seconds * _sampleRate;
            const double whole = std::floor(_unrenderedFrames);
            _unrenderedFrames -= whole;
            // The mix is thrown away; rendering is what moves the sources on.
            RenderInto(_scratch, static_cast<int>(whole));
            break;
        }
        case Mode::Silent:
            // Also a copy, so the list may change while sources advance.
            for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
                source->AdvanceSilent(seconds);
            }
            break;
        // OpenAL mixes in real time by itself, so only the time counter moves.
        case Mode::Output: break;
    }
}

std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> samples;
    if (frames <= 0) {
        return samples;
    }
    // Renders exactly the frames asked for instead of going through Advance, so the carried
    // fraction is neither used nor changed.
    if (_mode == Mode::Loopback) {
        _time += static_cast<double>(frames) / _sampleRate;
        RenderInto(samples, frames);
        return samples;
    }
    // At 44100 Hz, 441 frames advance the device by 0.01 s; the samples returned are zeros, even
    // when real output is playing.
    Advance(static_cast<double>(frames) / _sampleRate);
    samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
    return samples;
}

}  // namespace Engine
