/*
 * Keeps one process-wide map from service name to factory; registering a name again replaces its
 * factory.
 */
#include "framework/core/ServiceFactories.h"

#include <map>

namespace Zarvik {

namespace {
// A function-local static is built on first call, so modules may register during static
// initialisation.
std::map<std::string, ServiceFactories::Factory>& Table() {
    static std::map<std::string, ServiceFactories::Factory> table;
    return table;
}
}  // namespace

void ServiceFactories::Register(const std::string& serviceName, Factory factory) {
    if (factory)
        Table()[serviceName] = std::move(factory);
    else
        Table().erase(serviceName);
}

const ServiceFactories::Factory* ServiceFactories::Find(const std::string& serviceName) {
    auto it = Table().find(serviceName);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Zarvik
