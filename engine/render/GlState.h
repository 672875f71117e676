#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace Engine {

enum class GlCapability { Blend, CullFace, DepthTest, PolygonOffsetFill, Count };

// The fixed-function state the renderer last set, so that a call which would change nothing is
// not made: every GL call is dear in the browser, where it crosses into JavaScript. Until a
// value is set through it, the cache knows nothing and the first call reaches the GL.
class GlState {
public:
    // Forgets every value: for a new context, or after code that sets GL state past the cache.
    void Invalidate() { *this = {}; }

    void Enable(GlCapability capability, bool on);
    void BlendFunc(unsigned source, unsigned destination);
    void CullFace(unsigned face);
    void FrontFace(unsigned winding);
    void DepthFunc(unsigned function);
    void DepthMask(bool write);
    void PolygonOffset(float factor, float units);
    // GL_FRAMEBUFFER binds both the draw and the read framebuffer.
    void BindFramebuffer(unsigned target, unsigned framebuffer);

private:
    std::array<std::optional<bool>, static_cast<std::size_t>(GlCapability::Count)> _enabled;
    std::optional<std::pair<unsigned, unsigned>> _blendFunc;
    std::optional<unsigned> _cullFaceMode, _frontFace, _depthFunc;
    std::optional<bool> _depthMask;
    std::optional<std::pair<float, float>> _polygonOffset;
    std::optional<unsigned> _drawFramebuffer, _readFramebuffer;
};

}  // namespace Engine
