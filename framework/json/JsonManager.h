#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/json/JsonClient.h"
#include "framework/util/ServiceRegistry.h"

#include <string>
#include <string_view>

namespace Zarvik {

// Holds the JSON back-end named in the root settings.
class JsonManager : public Engine::Component {
public:
    static JsonManager* Instance() { return ServiceRegistry::Current<JsonManager>(); }

    // None when the settings name no back-end.
    JsonClient* GetJsonClient() const { return _jsonClient.Get(); }
    void Init();

    // Throw std::logic_error when no back-end is set.
    template <class T> std::string Serialize(const T& object) const { return Client().Serialize(object); }
    template <class T> T Deserialize(std::string_view json) const { return Client().template Deserialize<T>(json); }

    void OnCreate() override;

private:
    const JsonClient& Client() const;

    Engine::Ref<JsonClient> _jsonClient;
};

}  // namespace Zarvik
