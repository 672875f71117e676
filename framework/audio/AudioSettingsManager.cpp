#include "framework/audio/AudioSettingsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/data/DataContainer.h"
#include "framework/data/DataManager.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {
namespace {

// Every store goes through the data service alive at that moment; none, none stored.
template <class Write> auto Store(Write write) {
    // The wrapper takes either a bool or a float, so it serves both the mute and the volume event.
    return [write](auto value) {
        if (IDataManager* data = DataManager::Instance()) write(data->DataContainer(), value);
    };
}

// Applies the stored mute and volume to a layer, then stores every later change of them.
template <class ReadMute, class WriteMute, class ReadVolume, class WriteVolume>
void Bind(AudioSettingsLayer& layer, DataContainer& data, ReadMute readMute, WriteMute writeMute, ReadVolume readVolume,
          WriteVolume writeVolume) {
    // Each value is applied before its storing listener is added, so loading does not write back
    // what was just read. With a stored volume of 0.5, SetVolume(0.5) stores nothing here, while a
    // later SetVolume(0.3) stores 0.3. A volume tween stores at every step, since each step raises
    // the event.
    layer.SetMute((data.*readMute)());
    layer.OnMute().Add(Store([writeMute](DataContainer& d, bool v) { (d.*writeMute)(v); }));
    layer.SetVolume((data.*readVolume)());
    layer.OnVolumeChanged().Add(Store([writeVolume](DataContainer& d, float v) { (d.*writeVolume)(v); }));
}

}  // namespace

IAudioSettingsManager* AudioSettingsManager::Instance() { return ServiceRegistry::Current<AudioSettingsManager>(); }

void AudioSettingsManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::Destroy())) return;

    IDataManager* dataManager = DataManager::Instance();
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    if (!dataManager || !groups) {
        Engine::Log::Error("Audio settings need the data and audio group services; stored volumes are not applied");
        return;
    }
    DataContainer& data = dataManager->DataContainer();
    using D = DataContainer;
    Bind(_settings, data, &D::AudioMasterMuted, &D::SetAudioMasterMuted, &D::AudioMasterVolume,
         &D::SetAudioMasterVolume);
    Bind(groups->MusicGroup()->Settings(), data, &D::AudioMusicMuted, &D::SetAudioMusicMuted, &D::AudioMusicVolume,
         &D::SetAudioMusicVolume);
    Bind(groups->DefaultGroup()->Settings(), data, &D::AudioDefaultMuted, &D::SetAudioDefaultMuted,
         &D::AudioDefaultVolume, &D::SetAudioDefaultVolume);
}

}  // namespace Zarvik
