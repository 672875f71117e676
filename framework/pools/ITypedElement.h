#pragma once

#include <string>

namespace Zarvik {

// Gives a template the key its pool is registered under in a PoolsManager.
class ITypedElement {
public:
    virtual ~ITypedElement() = default;
    virtual std::string TypeAsString() const = 0;
};

}  // namespace Zarvik
