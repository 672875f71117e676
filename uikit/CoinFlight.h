#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Trevane {

// Throws a handful of coins from one rectangle to another (a reward flying into the money
// counter). Lives on a full-screen rectangle; each coin is a clone of an inactive child, made
// for the flight and destroyed when it lands.
class CoinFlight : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;

    // From the centre of `from` to the centre of the target; how many coins are in the air.
    void Fly(const Engine::RectTransform& from);
    int CoinsInFlight() const { return _inFlight; }

private:
    Engine::Ref<Engine::GameObject> _coin;
    Engine::Ref<Engine::RectTransform> _target;
    int _count = 8;
    float _duration = 0.6f;
    float _stagger = 0.07f;
    float _spread = 60;  // how far the coins scatter round the start
    std::string _ease = "InQuad";
    int _inFlight = 0;
};

}  // namespace Trevane
