#pragma once
// A generated course for scaling runs, written with the shipped assets into a temporary asset
// folder (removed with the course): three islands in a row joined by four stair bridges each,
// then the finish; `blocks` loose blocks spread over the islands at the density of the shipped
// islands (one every 2.2 m each way), so the islands grow with them; `racers` bots, all
// starting on the first island, 3 m apart as on the shipped start lines, on a grid that
// widens and deepens the first island as they grow.

#include <filesystem>

struct StressSize {
    int racers = 4;
    int blocks = 300;
};

class StressCourse {
public:
    explicit StressCourse(StressSize size);
    ~StressCourse();
    StressCourse(const StressCourse&) = delete;
    StressCourse& operator=(const StressCourse&) = delete;

    // Empty when the folder could not be written.
    const std::filesystem::path& Assets() const { return _assets; }

private:
    std::filesystem::path _assets;
};
