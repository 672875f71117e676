/*
 * Checks PrefsStore against arbitrary file contents: the bytes are written to a scratch folder,
 * opened as a store, read under the known keys and then written to. A broken expectation aborts,
 * so the fuzzer sees it as a crash. The folder and key list are made once per process and reused.
 */
#include "fuzz/inputs/PrefsFileInput.h"

#include "engine/platform/PrefsStore.h"
#include "framework/data/PrefsKey.h"
#include "framework/util/EnumExtensions.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Vorn::Fuzz {

namespace fs = std::filesystem;

namespace {
// The keys the game saves, and an empty one, so the reads meet rows that a real save would hold.
std::vector<std::string> SavedKeys() {
    std::vector<std::string> keys;
    // The cast relies on the enumerators running from 0 to the count minus one without gaps.
    for (int i = 0; i < Zarvik::EnumExtensions::GetEnumElementsCount<Zarvik::PrefsKey>(); ++i)
        keys.push_back(Zarvik::PrefsKeyName(static_cast<Zarvik::PrefsKey>(i)));
    keys.emplace_back();
    return keys;
}

const fs::path& Folder() {
    // A static local, so the folder is made on the first call only; mkdtemp gives each process its
    // own by filling in the X's in place.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "vorn-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void Require(bool promise) {
    if (!promise) std::abort();
}
}  // namespace

std::string PrefsFileInput::Run(std::string_view bytes) {
    spdlog::set_level(spdlog::level::off);
    const fs::path& folder = Folder();
    // What an earlier input left behind goes first, so that a result depends on the present bytes
    // alone.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    fs::path file = folder / Engine::PrefsStore::FileName;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    auto open = Engine::PrefsStore::Open(file);
    Require(open.ok());
    Engine::PrefsStore& store = *open.store;
    static const std::vector<std::string> keys = SavedKeys();
    // The values read are ignored: arbitrary bytes may hold anything, and the reads only have to
    // return.
    for (const std::string& key : keys) {
        store.HasKey(key);
        store.GetInt(key, -7);
        store.GetFloat(key, -7.5f);
        store.GetString(key, "none");
    }
    // Whatever the file held under these names, the new value must read back at once.
    Require(store.SetInt("Money", 1234) && store.GetInt("Money") == 1234);
    Require(store.SetString("Nickname", "Fuzz") && store.GetString("Nickname") == "Fuzz");
    bool movedAside = !store.QuarantinedPath().empty();
    if (movedAside) Require(fs::exists(store.QuarantinedPath()));
    return movedAside ? "moved aside" : "read";
}

}  // namespace Vorn::Fuzz
