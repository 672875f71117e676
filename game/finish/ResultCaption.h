#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class Text;
}

namespace Vorn {

class RaceContext;

// The result page's lines under its title: why the race ended ("You fell off", "<name> won")
// and who stood second and third, whom the podium shot may leave below the screen.
class ResultCaption : public Engine::Component {
public:
    Engine::Ref<Engine::Text> reason;
    Engine::Ref<Engine::Text> podium;

    void Serialize(Engine::Archive& a) override;
    // The page is shown (its object activated) once the race is decided.
    void OnEnable() override;

    static std::string ReasonText(const RaceContext& race);
    static std::string PodiumText(const RaceContext& race);

private:
    void Refresh();

    bool _listening = false;
};

}  // namespace Vorn
