#include "uikit/RegisterUikitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "uikit/AnchorMoveAnimation.h"
#include "uikit/BasePage.h"
#include "uikit/CoinFlight.h"
#include "uikit/CoinsCounter.h"
#include "uikit/EarnedCoinsPanel.h"
#include "uikit/FloatingText.h"
#include "uikit/FloatingTextSpawner.h"
#include "uikit/ImageSpriteToggle.h"
#include "uikit/ItemUpgrade.h"
#include "uikit/LoopedAnchorAnimation.h"
#include "uikit/PointerDownButton.h"
#include "uikit/ProgressBar.h"
#include "uikit/ReduceMotionToggleButton.h"
#include "uikit/RotationToggleAnim.h"
#include "uikit/ScalableButton.h"
#include "uikit/SettingsPanel.h"
#include "uikit/ShadowRotator.h"
#include "uikit/SoundToggleButton.h"
#include "uikit/StartScreen.h"
#include "uikit/SwipeToMoveHandAnimation.h"
#include "uikit/TapticToggleButton.h"

using Engine::TypeRegistry;
using Engine::UiActions;

namespace Trevane {

void RegisterUikitTypes() {
    TypeRegistry::RegisterComponent<BasePage>("BasePage");
    TypeRegistry::RegisterComponent<CoinFlight>("CoinFlight");
    TypeRegistry::RegisterComponent<StartScreen>("StartScreen");
    TypeRegistry::RegisterComponent<SettingsPanel>("SettingsPanel");
    TypeRegistry::RegisterComponent<SoundToggleButton>("SoundToggleButton");
    TypeRegistry::RegisterComponent<TapticToggleButton>("TapticToggleButton");
    TypeRegistry::RegisterComponent<ReduceMotionToggleButton>("ReduceMotionToggleButton");
    TypeRegistry::RegisterComponent<CoinsCounter>("CoinsCounter");
    TypeRegistry::RegisterComponent<EarnedCoinsPanel>("EarnedCoinsPanel");
    TypeRegistry::RegisterComponent<FloatingText>("FloatingText");
    TypeRegistry::RegisterComponent<FloatingTextSpawner>("FloatingTextSpawner");
    TypeRegistry::RegisterComponent<ProgressBar>("ProgressBar");
    TypeRegistry::RegisterComponent<ScalableButton>("ScalableButton");
    TypeRegistry::RegisterComponent<PointerDownButton>("PointerDownButton");
    TypeRegistry::RegisterComponent<AnchorMoveAnimation>("AnchorMoveAnimation");
    TypeRegistry::RegisterComponent<LoopedAnchorAnimation>("LoopedAnchorAnimation");
    TypeRegistry::RegisterComponent<RotationToggleAnim>("RotationToggleAnim");
    TypeRegistry::RegisterComponent<ImageSpriteToggle>("ImageSpriteToggle");
    TypeRegistry::RegisterComponent<SwipeToMoveHandAnimation>("SwipeToMoveHandAnimation");
    TypeRegistry::RegisterComponent<ShadowRotator>("ShadowRotator");
    TypeRegistry::RegisterComponent<ItemUpgrade>("ItemUpgrade");

    UiActions::RegisterMethod("BasePage.Show", &BasePage::Show);
    UiActions::RegisterMethod("BasePage.Hide", &BasePage::Hide);
    UiActions::RegisterMethod("StartScreen.Show", &StartScreen::Show);
    UiActions::RegisterMethod("StartScreen.Hide", &StartScreen::Hide);
    UiActions::RegisterMethod("SettingsPanel.OpenClosePanel", &SettingsPanel::OpenClosePanel);
    UiActions::RegisterMethod("SettingsPanel.Show", &SettingsPanel::Show);
    UiActions::RegisterMethod("SettingsPanel.Hide", &SettingsPanel::Hide);
    UiActions::RegisterMethod("CoinsCounter.Show", &CoinsCounter::Show);
    UiActions::RegisterMethod("CoinsCounter.Hide", &CoinsCounter::Hide);
    UiActions::RegisterMethod("ProgressBar.Show", &ProgressBar::Show);
    UiActions::RegisterMethod("ProgressBar.Hide", &ProgressBar::Hide);
    UiActions::RegisterMethod("ProgressBar.PunchFinishEmblem", &ProgressBar::PunchFinishEmblem);
    UiActions::RegisterMethod("LoopedAnchorAnimation.Play", &LoopedAnchorAnimation::Play);
    UiActions::RegisterMethod("LoopedAnchorAnimation.Stop", &LoopedAnchorAnimation::Stop);
    UiActions::RegisterMethod("AnchorMoveAnimation.Stop", &AnchorMoveAnimation::Stop);
    UiActions::RegisterMethod("RotationToggleAnim.Rotate", &RotationToggleAnim::Rotate);
    UiActions::RegisterMethod("ImageSpriteToggle.Toggle", &ImageSpriteToggle::Toggle);
}

}  // namespace Trevane
