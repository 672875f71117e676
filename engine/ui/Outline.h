#pragma once

#include "engine/ui/Shadow.h"

namespace Engine {

// A shadow drawn four times, shifted diagonally by ±effectDistance, so the graphic keeps a
// dark rim on any ground, light or busy.
class Outline : public Shadow {};

}  // namespace Engine
