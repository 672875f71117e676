#include "engine/render/GlStreamBuffer.h"

#include <epoxy/gl.h>

namespace Engine {

GlStreamBuffer::~GlStreamBuffer() {
    if (_id) glDeleteBuffers(1, &_id);
}

void GlStreamBuffer::Create() { glGenBuffers(1, &_id); }

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, _id);
    if (bytes > _capacity) _capacity = bytes * 2;
    // Orphaning lets the driver hand out fresh storage instead of waiting on the last frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Engine
