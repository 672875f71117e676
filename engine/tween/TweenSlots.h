#pragma once

#include "engine/tween/TweenRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Tween records in fixed chunks: neighbours share cache lines, and a record never moves
// while callbacks add tweens, so references held across user code stay valid.
class TweenSlots {
public:
    TweenRecord& operator[](std::uint32_t slot) { return (*_chunks[slot >> Shift])[slot & Mask]; }
    const TweenRecord& operator[](std::uint32_t slot) const { return (*_chunks[slot >> Shift])[slot & Mask]; }
    std::uint32_t size() const { return _size; }

    std::uint32_t Add() {
        if (_size == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Chunk>());
        return _size++;
    }

private:
    static constexpr std::uint32_t Shift = 7;
    static constexpr std::uint32_t ChunkSize = 1u << Shift;
    static constexpr std::uint32_t Mask = ChunkSize - 1;
    using Chunk = std::array<TweenRecord, ChunkSize>;

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::uint32_t _size = 0;
};

}  // namespace Engine
