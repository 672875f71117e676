#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Engine {

// The values the last layout read, as raw bytes in reading order. Reading them again at the
// same place compares and overwrites: a stretch that reads the same bytes would lay out the
// same, so its layout can be skipped. Floats compare by their bits (-0 against 0 costs one
// needless pass, never a missed one).
class LayoutInputs {
public:
    std::size_t At() const { return _at; }
    void Seek(std::size_t at) { _at = at; }
    // Whether a value read since the last call differed from the one kept (or was new).
    bool TakeChanged() {
        bool changed = _changed;
        _changed = false;
        return changed;
    }

    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> LayoutInputs& operator()(T value) {
        if (_at + sizeof(T) > _bytes.size()) {
            _bytes.resize(_at + sizeof(T));
            _changed = true;
        } else if (std::memcmp(_bytes.data() + _at, &value, sizeof(T)) != 0) {
            _changed = true;
        }
        std::memcpy(_bytes.data() + _at, &value, sizeof(T));
        _at += sizeof(T);
        return *this;
    }
    LayoutInputs& operator()(Vec2 v) { return (*this)(v.x)(v.y); }
    LayoutInputs& operator()(Vec3 v) { return (*this)(v.x)(v.y)(v.z); }
    LayoutInputs& operator()(Quat q) { return (*this)(q.w)(q.x)(q.y)(q.z); }

private:
    std::vector<unsigned char> _bytes;
    std::size_t _at = 0;
    bool _changed = false;
};

}  // namespace Engine
