#include "engine/core/Handle.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace Engine {

bool AcceptHandle(HandleUse use, const char* owner, const char* operation, const char* kind,
                  [[maybe_unused]] const char* file, [[maybe_unused]] int line) {
    switch (use) {
        case HandleUse::Live: return true;
        case HandleUse::None: Log::Warning("{}::{}: empty {} handle", owner, operation, kind); return false;
        case HandleUse::Stale:
        case HandleUse::Foreign: break;
    }
    std::string message =
        use == HandleUse::Stale
            ? fmt::format("{}::{}: stale {} handle (its {} was destroyed)", owner, operation, kind, kind)
            : fmt::format("{}::{}: {} handle from another {}", owner, operation, kind, owner);
    if constexpr (AssertsEnabled) AssertionFailed(file, line, "the handle is live", message);
    Log::Warning(std::move(message));
    return false;
}

}  // namespace Engine
