#pragma once

#include "engine/core/Component.h"
#include "framework/json/IJsonConverter.h"

namespace Zarvik {

// A JSON back-end. Used directly on its template: it keeps no state.
class JsonClient : public Engine::Component, public IJsonConverter {
public:
    // The converter's Serialize; the data-file one stays reachable through Component.
    using IJsonConverter::Serialize;
};

}  // namespace Zarvik
