#pragma once

#include <cstddef>

namespace Engine {

// Float attribute `index` reads `components` floats `offset` bytes into each `stride`-byte element
// of the bound array buffer.
void PointFloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset);
// The same, switched on: for attributes set once when their vertex array is made.
void EnableFloatAttribute(unsigned index, int components, std::size_t stride, std::size_t offset);

}  // namespace Engine
