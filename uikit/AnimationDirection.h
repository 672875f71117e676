/*
 * Says which of an animation's two ends it starts from.
 */
#pragma once

namespace Trevane {

enum class AnimationDirection { StartToEnd = 0, EndToStart = 1 };

}  // namespace Trevane
