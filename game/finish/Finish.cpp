#include "game/finish/Finish.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/WorldText.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/Inventory.h"
#include "game/race/RaceContext.h"
#include "game/racers/Character.h"
#include "game/racers/CharacterAnimatorController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kPodiumPause = 0.5f;
// Caps the winner's column however many blocks were collected: 250 blocks still raise it to 100.
constexpr int kMaxPodiumHeight = 100;

void PlaceOn(Character& racer, GameObject* place) {
    if (!place) return;
    racer.transform().SetParent(&place->transform(), true);
    racer.transform().SetLocalPosition({0, 0, 0});
    racer.transform().SetLocalRotation(QuatIdentity());
}

// Raises `column` to `height` over `seconds`, after the podium pause.
void Rise(Tween& tween, GameObject* column, float height, float seconds) {
    if (!column) return;
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(tween, false);
    Ref<GameObject> target(column);
    float from = column->transform().localPosition().y;
    // Holds a Ref, so a column destroyed during the rise turns the remaining steps into no-ops.
    auto apply = [target, from, height, seconds](float e) {
        if (!target) return;
        // One linear tween covers pause and rise. With seconds = 2 it lasts 2.5 s: e = 0.2 gives
        // elapsed 0, the column still at `from`; e = 0.6 gives elapsed 1, half the way. A zero
        // duration skips the division and jumps to full height after the pause.
        float elapsed = e * (kPodiumPause + seconds) - kPodiumPause;
        float t = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : (elapsed >= 0 ? 1.0f : 0.0f);
        Vec3 p = target->transform().localPosition();
        p.y = from + (height - from) * t;
        target->transform().SetLocalPosition(p);
    };
    tween = column->world()
                .GetSystem<TweenSystem>()
                .FromTo<float>(apply, 0.0f, 1.0f, kPodiumPause + seconds)
                .SetEase(EaseCurve::Linear)
                .SetStartNextFrame();
}
}  // namespace

void Finish::Serialize(Archive& a) {
    a("firstPlace", firstPlace)("secondPlace", secondPlace)("thirdPlace", thirdPlace)("nameLabels", nameLabels);
    a("cameraPoint", cameraPoint)("cameraClearance", cameraClearance);
    a("collider", collider)("particles", particles)("finishAnimDuration", finishAnimDuration);
}

void Finish::OnDestroy() {
    for (Tween* rise : {&firstRise, &secondRise, &thirdRise})
        Zarvik::TweenExtensions::KillIfActiveOrPlaying(*rise, false);
}

Transform* Finish::CameraPoint() const {
    GameObject* point = cameraPoint.Get();
    return point ? &point->transform() : nullptr;
}

void Finish::OnTriggerEnter(Collider& other) {
    if (other.isTrigger) return;
    Character* racer = other.gameObject().GetComponent<Character>();
    if (!racer) return;
    RaceContext* race = RaceContext::Of(world());
    // A race already lost by a fall keeps its result: no podium for a later arrival.
    if (!race || race->RaceOutcome() != RaceContext::Outcome::None) return;
    if (Collider* volume = collider.Get()) volume->SetEnabled(false);
    Ref<Character> finisher(racer);
    race->CharacterFinished(*racer);
    if (!finisher) return;
    SetCharacters(*finisher);
    AnimateBlocks(*finisher);
    for (auto& burst : particles)
        if (ParticleBurst* p = burst.Get()) p->Play();
}

void Finish::SetCharacters(Character& _firstCharacter) {
    RaceContext* race = RaceContext::Of(world());
    std::vector<Character*> others;
    if (race)
        for (auto& ref : race->Characters())
            if (Character* c = ref.Get(); c && c != &_firstCharacter) others.push_back(c);
    Vec3 here = transform().position();
    std::stable_sort(others.begin(), others.end(), [here](Character* a, Character* b) {
        return glm::distance(a->transform().position(), here) < glm::distance(b->transform().position(), here);
    });
    Character* second = others.size() > 0 ? others[0] : nullptr;
    Character* third = others.size() > 1 ? others[1] : nullptr;

    PlaceOn(_firstCharacter, firstPlace.Get());
    if (second) PlaceOn(*second, secondPlace.Get());
    if (third) PlaceOn(*third, thirdPlace.Get());

    if (auto* a = _firstCharacter.CharacterAnimatorController()) a->HappyEmotion();
    if (auto* a = second ? second->CharacterAnimatorController() : nullptr) a->SadEmotion();
    if (auto* a = third ? third->CharacterAnimatorController() : nullptr) a->Sad2Emotion();

    _podium = {Ref<Character>(&_firstCharacter), Ref<Character>(second), Ref<Character>(third)};
    for (std::size_t i = 0; i < _podium.size() && i < nameLabels.size(); ++i)
        if (WorldText* label = nameLabels[i].Get())
            label->SetText(_podium[i] ? Character::NicknameOf(*_podium[i]) : std::string());
    OnPodiumFilled.Invoke();
}

void Finish::AnimateBlocks(Character& _firstCharacter) {
    Inventory* stack = _firstCharacter.Inventory();
    int collected = stack ? stack->TotalCollectedBlocksCount() : 0;
    float n = static_cast<float>(std::clamp(collected, 0, kMaxPodiumHeight));
    // With 30 blocks and the default duration, columns starting at 0 reach 30, 15 and 10 in 2, 1
    // and about 0.67 s. Height and time shrink by the same factor, so they climb at one speed and
    // the lower ones stop first.
    Rise(firstRise, firstPlace.Get(), n, finishAnimDuration);
    Rise(secondRise, secondPlace.Get(), n * 0.5f, finishAnimDuration * 0.5f);
    Rise(thirdRise, thirdPlace.Get(), n / 3, finishAnimDuration / 3);
}

}  // namespace Vorn
