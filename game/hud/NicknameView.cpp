/*
 * Keeps the nickname beside the label that shows it, so Nickname() answers even when no label is
 * set.
 */
#include "game/hud/NicknameView.h"

#include "engine/core/Archive.h"
#include "engine/ui/Text.h"

namespace Vorn {

void NicknameView::Serialize(Engine::Archive& a) {
    AboveTargetDisplay::Serialize(a);
    a("textDisplay", textDisplay);
}

void NicknameView::UpdateNickname(const std::string& newNickname) {
    _nickname = newNickname;
    if (Engine::Text* label = textDisplay.Get()) label->SetText(newNickname);
}

}  // namespace Vorn
