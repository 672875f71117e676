#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Handle.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Numbers every pool of the process, from 1; a value-initialised handle's 0 is none's.
inline std::uint32_t NextPoolNumber() {
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

// Values of T in slots named by Handle<Tag>. A slot's generation moves on when its value is
// freed, so the handles issued for it go stale. Freed slots are reused last freed first, and
// new ones are added at the end. A slot that has issued LastGeneration is retired when it is
// freed instead of wrapping round, so an old handle can never come alive again.
//
// Slots live in fixed chunks: a value never moves, so references held while user code adds
// to the pool stay valid. A slot keeps its value between uses: whoever adds it sets it up.
//
// Every pool has its own number, carried by its handles, so a handle given to a pool that
// did not issue it never names one of its slots.
template <class T, class Tag, std::uint32_t LastGeneration = std::numeric_limits<std::uint32_t>::max()> class SlotPool {
    static_assert(LastGeneration > 0, "generation 0 means none and is never issued");

public:
    // Takes the slot freed last, or a new one.
    Handle<Tag> Add() {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = NewSlot();
        }
        Slot& s = At(index);
        s.live = true;
        ++_liveCount;
        return {index, s.generation, _number};
    }

    // Expire and Reclaim in one; a stale or empty handle is ignored.
    void Free(Handle<Tag> handle) {
        if (!IsLive(handle)) return;
        Slot& s = At(handle.index);
        Expire(s);
        Reclaim(s, handle.index);
    }
    // The slot's handles go stale at once; its value stays where it is until Reclaim offers
    // the slot for reuse, so code still running on the value can finish with it.
    void Expire(std::uint32_t index) { Expire(At(index)); }
    void Reclaim(std::uint32_t index) { Reclaim(At(index), index); }

    bool IsLive(Handle<Tag> handle) const { return Get(handle) != nullptr; }
    bool IsLive(std::uint32_t index) const { return At(index).live; }
    // Null when the handle is stale, empty or another pool's.
    T* Get(Handle<Tag> handle) { return const_cast<T*>(std::as_const(*this).Get(handle)); }
    const T* Get(Handle<Tag> handle) const {
        if (handle.pool != _number || handle.index >= _size) return nullptr;
        const Slot& s = At(handle.index);
        return s.live && s.generation == handle.generation ? &s.value : nullptr;
    }
    HandleUse Check(Handle<Tag> handle) const {
        if (!handle) return HandleUse::None;
        if (handle.pool != _number || handle.index >= _size) return HandleUse::Foreign;
        const Slot& s = At(handle.index);
        return s.live && s.generation == handle.generation ? HandleUse::Live : HandleUse::Stale;
    }
    // The handle a live slot was issued under.
    Handle<Tag> HandleAt(std::uint32_t index) const { return {index, At(index).generation, _number}; }

    // Any slot ever made, live or not.
    T& operator[](std::uint32_t index) { return At(index).value; }
    const T& operator[](std::uint32_t index) const { return At(index).value; }
    std::uint32_t SlotCount() const { return _size; }
    std::size_t LiveCount() const { return _liveCount; }

    // In slot order.
    template <class F> void ForEachLive(F&& call) {
        for (std::uint32_t i = 0; i < _size; ++i)
            if (Slot& s = At(i); s.live) call(s.value);
    }

private:
    static constexpr std::uint32_t Retired = 0;
    static constexpr std::uint32_t Shift = 7;
    static constexpr std::uint32_t ChunkSize = 1u << Shift;
    static constexpr std::uint32_t Mask = ChunkSize - 1;

    // The checks first: they share a cache line with the start of a large value.
    struct Slot {
        std::uint32_t generation = 1;
        bool live = false;
        T value{};
    };
    using Chunk = std::array<Slot, ChunkSize>;

    Slot& At(std::uint32_t index) { return const_cast<Slot&>(std::as_const(*this).At(index)); }
    const Slot& At(std::uint32_t index) const {
        VORN_ASSERT(index < _size, "slot {} of a pool of {}", index, _size);
        return (*_chunks[index >> Shift])[index & Mask];
    }

    void Expire(Slot& s) {
        s.live = false;
        s.generation = s.generation == LastGeneration ? Retired : s.generation + 1;
        --_liveCount;
    }
    void Reclaim(const Slot& s, std::uint32_t index) {
        if (s.generation != Retired) _free.push_back(index);
    }

    std::uint32_t NewSlot() {
        if (_size == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Chunk>());
        return _size++;
    }

    std::uint32_t _number = NextPoolNumber();
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<std::uint32_t> _free;
    std::uint32_t _size = 0;
    std::size_t _liveCount = 0;
};

}  // namespace Engine
