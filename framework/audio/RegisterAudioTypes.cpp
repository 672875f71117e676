/*
 * Enters the audio components in the type registry under fixed names. The services go through a
 * helper that also registers a start-up factory for them; the remaining types get the component
 * entry alone.
 */
#include "framework/audio/RegisterAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/audio/AudioButton.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStream.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/SFXPlayer.h"
#include "framework/audio/SoundSource.h"
#include "framework/core/ServiceFactories.h"

namespace Zarvik {
namespace {

// One string feeds both registries, so a service has the same name as a component and as a
// factory.
template <class T> void RegisterService(const char* name) {
    Engine::TypeRegistry::RegisterComponent<T>(name);
    ServiceFactories::Register<T>(name);
}

}  // namespace

void RegisterAudioTypes() {
    // Data files refer to components by these strings, so renaming a class must not change its
    // string.
    RegisterService<AudioGroupManager>("AudioGroupManager");
    RegisterService<AudioSettingsManager>("AudioSettingsManager");
    RegisterService<AudioStreamManager>("AudioStreamManager");
    RegisterService<SFXPlayer>("SFXPlayer");
    // From here on the types are plain components placed on objects, with no factory to start
    // them.
    Engine::TypeRegistry::RegisterComponent<SoundSource>("SoundSource");
    Engine::TypeRegistry::RegisterComponent<AudioStream>("AudioStream");
    Engine::TypeRegistry::RegisterComponent<AudioButton>("AudioButton");
    Engine::TypeRegistry::RegisterComponent<MusicPlayer>("MusicPlayer");
}

}  // namespace Zarvik
