#include "game/racers/NicknameView.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Vorn {

namespace {
constexpr float kMaxTextWidth = 260;  // UI units: a tag stays clear of its neighbours
}

void NicknameView::Serialize(Engine::Archive& a) {
    AboveTargetDisplay::Serialize(a);
    a("textDisplay", textDisplay);
}

void NicknameView::UpdateNickname(const std::string& newNickname) {
    _nickname = newNickname;
    if (Engine::Text* label = textDisplay.Get())
        label->SetText(
            world().GetSystem<Engine::UiSystem>().FitText(newNickname, kMaxTextWidth, label->fontSize, label->bold));
}

}  // namespace Vorn
