#include "uikit/ScalableButton.h"

#include "engine/ui/Button.h"
#include "tests/uikit/KitScene.h"

#include <string>
#include <vector>

using namespace Engine;
using namespace Trevane;

namespace {
struct Scalable : KitScene {
    ScalableButton* scalable = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        Load(R"({"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                   {"type": "ScalableButton", "scaleDuration": 0.15}]})");
        scalable = Get<ScalableButton>("B");
        scalable->OnDown.Add([this] { events.push_back("down"); });
        scalable->OnUp.Add([this] { events.push_back("up"); });
    }
};
}  // namespace

TEST_F(Scalable, ClickShrinksAndRestoresWithCallbacksInOrder) {
    Click({0, 0});
    Frame(3);
    EXPECT_LT(scalable->transform().localScale().x, 1);
    Seconds(0.35f);
    EXPECT_EQ(scalable->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    events.clear();
    scalable->Scale(true, [this] { events.push_back("code down"); }, [this] { events.push_back("code up"); });
    Seconds(0.35f);
    EXPECT_EQ(events, (std::vector<std::string>{"code down", "down", "up", "code up"}));
    EXPECT_FALSE(scalable->gameObject().activeSelf());
}

TEST_F(Scalable, SecondPressDuringTheAnimationIsIgnored) {
    Click({0, 0});
    Click({0, 0});
    Seconds(0.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Scalable, NonInteractableIgnoresClicksAndDisablesItsButton) {
    scalable->SetInteractable(false);
    EXPECT_FALSE(Get<Button>("B")->interactable);
    Click({0, 0});
    Seconds(0.35f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scalable->transform().localScale(), Vec3(1, 1, 1));
}
