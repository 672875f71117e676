/*
 * Declares the shader sources as extern; without that, the const pointers would have internal
 * linkage and other translation units could not link to them.
 */
#pragma once

namespace Engine::GlShaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const EffectVertex;
extern const char* const EffectFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;

}  // namespace Engine::GlShaders
