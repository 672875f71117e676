#include "engine/render/GlState.h"

#include <epoxy/gl.h>

namespace Engine {

namespace {

// Stores `value` and tells whether the GL still needs to hear it.
template <typename T> bool Changes(std::optional<T>& known, const T& value) {
    if (known == value) return false;
    known = value;
    return true;
}

}  // namespace

void GlState::Enable(GlCapability capability, bool on) {
    static constexpr GLenum kNames[] = {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL};
    const auto index = static_cast<std::size_t>(capability);
    if (!Changes(_enabled[index], on)) return;
    if (on)
        glEnable(kNames[index]);
    else
        glDisable(kNames[index]);
}

void GlState::BlendFunc(unsigned source, unsigned destination) {
    if (Changes(_blendFunc, {source, destination})) glBlendFunc(source, destination);
}

void GlState::CullFace(unsigned face) {
    if (Changes(_cullFaceMode, face)) glCullFace(face);
}

void GlState::FrontFace(unsigned winding) {
    if (Changes(_frontFace, winding)) glFrontFace(winding);
}

void GlState::DepthFunc(unsigned function) {
    if (Changes(_depthFunc, function)) glDepthFunc(function);
}

void GlState::DepthMask(bool write) {
    if (Changes(_depthMask, write)) glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlState::PolygonOffset(float factor, float units) {
    if (Changes(_polygonOffset, {factor, units})) glPolygonOffset(factor, units);
}

void GlState::BindFramebuffer(unsigned target, unsigned framebuffer) {
    const bool draw = target != GL_READ_FRAMEBUFFER;
    const bool read = target != GL_DRAW_FRAMEBUFFER;
    if ((!draw || _drawFramebuffer == framebuffer) && (!read || _readFramebuffer == framebuffer)) return;
    if (draw) _drawFramebuffer = framebuffer;
    if (read) _readFramebuffer = framebuffer;
    glBindFramebuffer(target, framebuffer);
}

}  // namespace Engine
