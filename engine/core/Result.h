#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Engine {

// The outcome of loading something: a value, or a message naming what was wrong and where.
template <class T> class Result {
public:
    Result(T value) : _value(std::move(value)) {}
    static Result Fail(std::string message) { return Result(std::move(message), 0); }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return *_value; }
    const T& Value() const { return *_value; }
    T* operator->() { return &*_value; }
    const std::string& Error() const { return _error; }

private:
    Result(std::string error, int) : _error(std::move(error)) {}
    std::optional<T> _value;
    std::string _error;
};

struct Status {
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
    static Status Fail(std::string message) { return Status{std::move(message)}; }
};

}  // namespace Engine
