#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine {

class GameObject;
class Resource;
class Scene;
class World;
struct LoadContext;

// The asset folder: scenes, templates and settings records, read from JSON through the
// type registry. Templates and records are loaded once and cached.
class AssetDatabase {
public:
    AssetDatabase(World& world, std::string root);
    ~AssetDatabase();

    const std::filesystem::path& Root() const { return _root; }
    void SetRoot(std::string root);
    std::filesystem::path PathOf(const std::string& relative) const { return _root / relative; }

    bool SceneFileExists(const std::string& name) const;
    // How messages name a file: relative to the asset folder's parent ("assets/scenes/Level.json").
    std::string Display(const std::filesystem::path& file) const;
    Status LoadSceneInto(const std::string& name, Scene& scene);
    // "prefabs/Block" → assets/prefabs/Block.json, kept in the world's template store.
    Result<GameObject*> LoadTemplate(const std::string& path);
    // "LevelSettings" → assets/resources/LevelSettings.json.
    Result<std::shared_ptr<Resource>> LoadResource(const std::string& name);
    template <class T> std::shared_ptr<T> Get(const std::string& name) {
        auto r = LoadResource(name);
        return r ? std::dynamic_pointer_cast<T>(r.Value()) : nullptr;
    }

    // A media file a data file refers to, relative to the root ("audio/win.wav"): "" when it
    // is inside the folder and, where a check is registered for its extension, exists and
    // passes it; otherwise what was expected of it. Results are kept per path.
    std::string CheckFile(const std::string& relative);
    // Reads a file of `extension` (".png") and returns "" or why it cannot be used.
    using FileCheck = std::function<std::string(const std::filesystem::path&)>;
    static void RegisterFileCheck(const std::string& extension, FileCheck check);

    // Reads a whole object tree from a file into the staging scene, refs resolved, no hooks run.
    Result<std::vector<std::unique_ptr<GameObject>>> ReadObjects(const std::filesystem::path& file);

private:
    // A copy of the node's template, or a fresh object when it names none.
    Result<std::unique_ptr<GameObject>> CreateObject(const nlohmann::json& node, const std::string& path,
                                                     const LoadContext& ctx);
    Status ReadObject(const nlohmann::json& node, const std::string& path, LoadContext& ctx, GameObject* parent,
                      std::vector<std::unique_ptr<GameObject>>* roots);

    World& _world;
    std::filesystem::path _root;
    std::map<std::string, GameObject*> _templates;
    std::map<std::string, std::shared_ptr<Resource>> _resources;
    std::set<std::string> _loading;
    std::map<std::string, std::string> _checkedFiles;
};

// Whether `relative` names something inside the folder it is taken from: not empty, not
// absolute, and without "." or ".." steps.
bool IsInsideFolder(const std::string& relative);

}  // namespace Engine
