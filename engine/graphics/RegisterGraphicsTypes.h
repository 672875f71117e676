/*
 * Declares the one call that registers the graphics types.
 */
#pragma once

namespace Engine {
void RegisterGraphicsTypes();
}
