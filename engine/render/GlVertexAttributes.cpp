/*
 * Describes float vertex attributes to OpenGL. The vertex array and the array buffer must be bound
 * first, because glVertexAttribPointer records the buffer bound at the time of the call.
 */
#include "engine/render/GlVertexAttributes.h"

#include <epoxy/gl.h>

namespace Engine {

void PointFloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset) {
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

void EnableFloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    PointFloatAttribute(index, components, stride, offset);
}

}  // namespace Engine
