#include "integration/JsonLinesAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace Orvel {

namespace {
nlohmann::json Event(const char* type, const std::string& name) {
    Engine::World* world = Engine::World::CurrentOrNull();
    // Unscaled time keeps running while the game is paused; without a world the stamp is 0.
    double t = world ? world->Time().unscaledTime : 0.0;
    return {{"t", t}, {"type", type}, {"name", name}};
}
}  // namespace

void JsonLinesAnalyticsService::SendDesignEvent(const std::string& name) { Append(Event("design", name).dump()); }

void JsonLinesAnalyticsService::SendProgressionEvent(ProgressionStatus status, const std::string& name) {
    nlohmann::json e = Event("progression", name);
    e["status"] = ProgressionStatusName(status);
    Append(e.dump());
}

void JsonLinesAnalyticsService::Append(const std::string& line) {
    if (_file.empty()) return;
    // A pipe or a device in the file's place would block the game in open(); no event goes there.
    std::error_code error;
    const auto type = std::filesystem::status(_file, error).type();
    std::ofstream out;
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found)
        out.open(_file, std::ios::app);
    out << line << '\n';
    out.flush();
    // A full disk or read-only folder fails every event: say so once, and again after a recovery.
    if (!out && !_failing) Engine::Log::Error("Analytics event could not be written to {}", _file.string());
    _failing = !out;
}

}  // namespace Orvel
