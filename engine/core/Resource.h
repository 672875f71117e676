#pragma once

#include <string>

namespace Engine {

class Archive;

// A settings record loaded by name from assets/resources (shared, read-mostly data).
class Resource {
public:
    virtual ~Resource() = default;
    virtual void Serialize(Archive&) {}
    const std::string& resourceName() const { return _resourceName; }
    void SetResourceName(std::string name) { _resourceName = std::move(name); }

private:
    std::string _resourceName;
};

}  // namespace Engine
