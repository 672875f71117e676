#pragma once

#include "engine/core/Component.h"
#include "framework/audio/SFXClip.h"
#include "framework/audio/SFXName.h"

#include <vector>

namespace Zarvik {

// Plays named effects from the root settings' list, once each, on pooled streams of the
// default group. The list is copied on creation; later edits of the settings do not reach it.
// An entry with `duckMusic` below 1 turns the music down while it plays (the result jingles),
// to the lowest share asked while several overlap, and back once the last has ended.
class SFXPlayer : public Engine::Component {
public:
    static SFXPlayer* Instance();

    // `pitchScale` multiplies the entry's pitch (a bridge step rising with the climb).
    void Play(SFXName name, float pitchScale = 1);
    const std::vector<SFXClip>& Clips() const { return _clips; }

    void OnCreate() override;

    int DuckingEffects() const { return _ducking; }

private:
    void DuckMusic(float share);
    void ReleaseMusic();

    std::vector<SFXClip> _clips;
    int _ducking = 0;
    float _musicVolume = 1;  // the music stream's own volume before the first duck
    float _duckShare = 1;
};

}  // namespace Zarvik
