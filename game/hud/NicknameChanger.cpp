#include "game/hud/NicknameChanger.h"

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "framework/data/DataManager.h"
#include "game/race/RaceContext.h"
#include "game/race/RaceServices.h"
#include "game/racers/Player.h"

namespace Vorn {

namespace {
std::string Trimmed(const std::string& s) {
    // Only spaces and tabs are cut, and only at the ends: "  Bo b " has first 2 and last 5, so 4
    // characters, "Bo b", remain.
    auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
}  // namespace

void NicknameChanger::Serialize(Engine::Archive& a) { a("inputField", inputField); }

void NicknameChanger::OnBeforeFirstFrame() {
    if (Engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify(RaceServices::SavedNickname());
}

void NicknameChanger::UpdateNickname(const std::string& newNickname) {
    std::string name = Trimmed(newNickname);
    if (Zarvik::IDataManager* data = Zarvik::DataManager::Instance(); !data) {
        Engine::Log::Warning("NicknameChanger: no data manager; the nickname is not saved");
    } else if (!name.empty()) {
        data->DataContainer().SetNickname(name);
        if (RaceContext* race = RaceContext::Current())
            if (Player* player = race->Player()) player->UpdateNickname(name);
    }
    // The field shows what is saved: the trimmed name, or the old one after a blank edit.
    if (Engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify(RaceServices::SavedNickname());
}

}  // namespace Vorn
