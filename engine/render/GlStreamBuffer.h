#pragma once

#include <cstddef>

namespace Engine {

// An array buffer refilled every frame, grown to twice an upload that outgrows it. Create,
// use and destroy it with a GL context current.
class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    void Create();
    unsigned Id() const { return _id; }
    // Binds the buffer as the array buffer and replaces its contents with `bytes` of `data`.
    void Upload(const void* data, std::size_t bytes);

private:
    unsigned _id = 0;
    std::size_t _capacity = 0;
};

}  // namespace Engine
