#include "fuzz/inputs/DataFileInput.h"
#include "fuzz/inputs/LevelTemplateInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Inputs the fuzzers once crashed on, in tests/fuzz/<target>/; a new one is a file dropped there.
std::vector<fs::path> InputsOf(const std::string& target) {
    std::vector<fs::path> files;
    fs::path folder = fs::path(VORN_SOURCE_DIR) / "tests/fuzz" / target;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string NameOf(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

struct DataFileCrash : ::testing::TestWithParam<fs::path> {
    static void SetUpTestSuite() { Vorn::Fuzz::DataFileInput::Prepare(VORN_SOURCE_DIR "/assets"); }
};
struct LevelTemplateCrash : ::testing::TestWithParam<fs::path> {
    static void SetUpTestSuite() { Vorn::Fuzz::LevelTemplateInput::Prepare(VORN_SOURCE_DIR "/assets"); }
};

}  // namespace

// Each of these broken files once crashed the loader; now it must be refused with a message.
TEST_P(DataFileCrash, IsRefusedWithAMessage) { EXPECT_NE(Vorn::Fuzz::DataFileInput::Run(Bytes(GetParam())), ""); }

// A broken level comes back as a load error or a list of problems, never a crash.
TEST_P(LevelTemplateCrash, IsReportedNotCrashedOn) {
    EXPECT_FALSE(Vorn::Fuzz::LevelTemplateInput::Run(Bytes(GetParam())).empty());
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DataFileCrash);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelTemplateCrash);
INSTANTIATE_TEST_SUITE_P(Inputs, DataFileCrash, ::testing::ValuesIn(InputsOf("DataFile")), NameOf);
INSTANTIATE_TEST_SUITE_P(Inputs, LevelTemplateCrash, ::testing::ValuesIn(InputsOf("LevelTemplate")), NameOf);
