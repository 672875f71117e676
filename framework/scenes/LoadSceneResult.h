/*
 * Outcome passed to scene-load listeners; Interrupted means another ChangeScene stopped the load.
 */
#pragma once

namespace Zarvik {

enum class LoadSceneResult { Success = 0, Failed = 1, Interrupted = 2 };

}  // namespace Zarvik
