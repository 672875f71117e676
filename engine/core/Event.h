#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A callback list raised in the order handlers were added. Handlers added or removed while
// it is being raised take effect from the next raise. Copying gives an empty list: a cloned
// object starts with no subscribers, as a freshly loaded one would.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint32_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    HandlerId Add(Handler handler) {
        _handlers.push_back({++_nextId, std::move(handler)});
        return _nextId;
    }
    void Remove(HandlerId id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _handlers.clear(); }
    bool HasHandlers() const { return !_handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        if (_handlers.size() == 1) {
            Handler h = _handlers.front().handler;  // copy: the handler may clear this list
            h(args...);
            return;
        }
        std::vector<Entry> snapshot = _handlers;
        for (auto& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    HandlerId _nextId = 0;
};

}  // namespace Engine
