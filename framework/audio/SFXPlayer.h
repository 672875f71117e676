#pragma once

#include "engine/core/Component.h"
#include "framework/audio/SFXClip.h"
#include "framework/audio/SFXName.h"

#include <vector>

namespace Zarvik {

// Plays named effects from the root settings' list, once each, on pooled streams of the
// default group. The list is copied on creation; later edits of the settings do not reach it.
class SFXPlayer : public Engine::Component {
public:
    static SFXPlayer* Instance();

    void Play(SFXName name);
    const std::vector<SFXClip>& Clips() const { return _clips; }

    void OnCreate() override;

private:
    std::vector<SFXClip> _clips;
};

}  // namespace Zarvik
