#pragma once

#include "integration/IAnalyticsService.h"

#include <filesystem>

namespace Orvel {

// Appends one JSON object per event to a file:
// {"t": seconds since start, "type": "design"|"progression", "name": …, "status": …}.
class JsonLinesAnalyticsService final : public IAnalyticsService {
public:
    static constexpr const char* FileName = "events.jsonl";

    explicit JsonLinesAnalyticsService(std::filesystem::path file) : _file(std::move(file)) {}

    void Initialize() override {}
    void SendDesignEvent(const std::string& name) override;
    void SendProgressionEvent(ProgressionStatus status, const std::string& name) override;

    const std::filesystem::path& File() const { return _file; }

private:
    void Append(const std::string& line);

    std::filesystem::path _file;
    bool _failing = false;
};

}  // namespace Orvel
