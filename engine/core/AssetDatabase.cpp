#include "engine/core/AssetDatabase.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// nlohmann keeps the last of two equal keys without a word; a data file saying one thing
// twice is refused instead, at the place of the second key.
class DuplicateKeyWatch {
public:
    static constexpr std::size_t MaxDepth = 256;
    struct Found {
        std::string where;
    };
    struct TooDeep {
        std::string where;
    };

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Reading copies a tree recursively: one nested past any data file's need
                // would end the game on a stack overflow.
                if (_frames.size() >= MaxDepth) throw TooDeep{Where()};
                _frames.emplace_back().array = event == E::array_start;
                break;
            case E::key: {
                Frame& top = _frames.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) throw Found{Where()};
                break;
            }
            case E::object_end:
            case E::array_end:
                _frames.pop_back();
                ElementDone();
                break;
            case E::value: ElementDone(); break;
        }
        return true;
    }

private:
    // One open container: arrays use index, objects use key and keys.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void ElementDone() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    }
    // Joins the current position of every open container. For {"a":[5,{"b":1,"b":2}]} the frames
    // hold key a, index 1 and key b, which gives "/a/1/b".
    std::string Where() const {
        std::string where;
        for (const Frame& f : _frames) where += "/" + (f.array ? std::to_string(f.index) : f.key);
        return where;
    }
    std::vector<Frame> _frames;
};

// Where a link inside the asset folder leads, when that is outside it; empty otherwise
// (a missing file is said where it is opened).
std::string LinkOutside(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const auto target = std::filesystem::canonical(file, ec);
    if (ec) return "";
    const auto folder = std::filesystem::canonical(root, ec);
    if (ec) return "";
    const auto inside = target.lexically_relative(folder);
    if (!inside.empty() && *inside.begin() != "..") return "";
    return target.string();
}

Result<nlohmann::json> ParseFile(const std::filesystem::path& file, const std::string& display,
                                 const std::filesystem::path& root) {
    if (std::string target = LinkOutside(file, root); !target.empty())
        return Result<nlohmann::json>::Fail(display + ": expected a file inside the asset folder, not a link to " +
                                            target);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<nlohmann::json>::Fail(display + ": cannot be opened (" + std::strerror(errno) + ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Result<nlohmann::json>::Fail(display + ": cannot be read (" + std::strerror(errno) + ")");
    try {
        return nlohmann::json::parse(buffer.str(), DuplicateKeyWatch{});
    } catch (const DuplicateKeyWatch::TooDeep& deep) {
        return Result<nlohmann::json>::Fail(display + ": " + deep.where +
                                            ": expected objects and arrays nested at most " +
                                            std::to_string(DuplicateKeyWatch::MaxDepth) + " deep");
    } catch (const DuplicateKeyWatch::Found& duplicate) {
        return Result<nlohmann::json>::Fail(display + ": " + duplicate.where + ": expected each key once in an object");
    } catch (const nlohmann::json::exception& e) {  // also numbers too large for a double
        return Result<nlohmann::json>::Fail(display + ": not valid JSON (" + e.what() + ")");
    }
}

// A function-local static is built on first use, so a check can be registered even during static
// initialisation elsewhere. The table is shared by all databases.
std::map<std::string, AssetDatabase::FileCheck>& FileChecks() {
    static std::map<std::string, AssetDatabase::FileCheck> checks;
    return checks;
}
}  // namespace

// Judges the text of the path alone, without looking at the disk. Any ".." is refused, even in
// "a/../b", which would stay inside. The root name test catches Windows forms such as "C:file",
// which are not absolute, and the empty step catches a trailing slash as in "audio/".
bool IsInsideFolder(const std::string& relative) {
    std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const auto& step : path)
        if (step == "." || step == ".." || step.empty()) return false;
    return true;
}

AssetDatabase::AssetDatabase(World& world, std::string root) : _world(world), _root(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::SetRoot(std::string root) {
    _root = std::move(root);
    _resources.clear();
}

std::string AssetDatabase::Display(const std::filesystem::path& file) const {
    std::error_code ec;
    // Taken relative to the root's parent so that messages keep the root folder's name: with root
    // "data/assets", the file "data/assets/scenes/a.json" shows as "assets/scenes/a.json". If that
    // cannot be worked out, the path is shown as given.
    auto rel = std::filesystem::relative(file, _root.parent_path(), ec);
    return ec || rel.empty() ? file.string() : rel.string();
}

bool AssetDatabase::SceneFileExists(const std::string& name) const {
    std::error_code ec;  // a symlink loop or an unreadable folder counts as no scene
    return !_root.empty() && IsInsideFolder(name) && std::filesystem::exists(_root / "scenes" / (name + ".json"), ec);
}

void AssetDatabase::RegisterFileCheck(const std::string& extension, FileCheck check) {
    FileChecks()[extension] = std::move(check);
}

std::string AssetDatabase::CheckFile(const std::string& relative) {
    if (!IsInsideFolder(relative)) return "a path inside the asset folder, not '" + relative + "'";
    if (auto it = _checkedFiles.find(relative); it != _checkedFiles.end()) return it->second;
    std::filesystem::path file = PathOf(relative);
    auto check = FileChecks().find(file.extension().string());
    if (check == FileChecks().end()) return "";
    std::error_code ec;
    std::string problem;
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "an existing file " + Display(file) + (ec ? " (" + ec.message() + ")" : "");
    } else if (std::string target = LinkOutside(file, _root); !target.empty()) {
        problem = "a file inside the asset folder, not " + (_root.filename() / relative).string() + " (a link to " +
                  target + ")";
    } else if (std::string why = check->second(file); !why.empty()) {
        problem = "a readable file " + Display(file) + " (" + why + ")";
    }
    _checkedFiles[relative] = problem;
    return problem;
}

namespace {
Status Expected(const LoadContext& ctx, const std::string& where, const std::string& expected) {
    return Status::Fail(ctx.file + ": " + where + ": expected " + expected);
}

// Runs on the whole node because the sections are read by separate functions, and the archive in
// ReadHeader sees a copy with the header keys alone; neither would notice a misspelt "childern".
Status CheckObjectKeys(const nlohmann::json& node, const std::string& path, const LoadContext& ctx) {
    if (!node.is_object()) return Expected(ctx, path, "an object");
    static const std::set<std::string> known = {"name",       "active",   "position", "rotation", "scale",
                                                "components", "children", "template", "overrides"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!known.count(it.key())) return Status::Fail(ctx.file + ": " + path + ": unknown key '" + it.key() + "'");
    return {};
}

// Name, active flag and local pose; what the file leaves out keeps the template's value.
Status ReadHeader(const nlohmann::json& node, const std::string& path, LoadContext& ctx, GameObject& object) {
    nlohmann::json header = nlohmann::json::object();
    for (const char* key : {"name", "active", "position", "rotation", "scale"})
        if (node.contains(key)) header[key] = node[key];
    Archive a(header, true, &ctx, path);
    std::string name = object.name();
    bool active = object.activeSelf();
    Vec3 position = object.transform().localPosition();
    Quat rotation = object.transform().localRotation();
    Vec3 scale = object.transform().localScale();
    a("name", name)("active", active)("position", position)("rotation", rotation)("scale", scale);
    // The setters below run after all five fields have been read without error, so a bad header
    // changes nothing on the object.
    if (!ctx.error.empty()) return Status::Fail(ctx.error);
    object.SetName(name);
    object.SetActive(active);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
    return {};
}

// "Child/Path:Component": fields read over that component of the template's copy.
Status ReadOverrides(const nlohmann::json& overrides, const std::string& path, LoadContext& ctx, GameObject& object) {
    if (!overrides.is_object()) return Expected(ctx, path, "an object of \"Child/Path:Component\": fields");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        // Splits at the last colon: "Arm/Hand:Light" means the component Light on the child
        // Arm/Hand, while plain "Light" means the object itself.
        auto colon = key.rfind(':');
        std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        GameObject* target = &object;
        if (!childPath.empty()) {
            Transform* t = object.transform().Find(childPath.c_str());
            if (!t) return Expected(ctx, path + "/" + key, "a child '" + childPath + "'");
            target = &t->gameObject();
        }
        Component* component = nullptr;
        // The loop runs to the end, so among several components of this type the last one is
        // taken.
        for (auto& c : target->components())
            if (c->type().name == typeName) component = c.get();
        if (!component) return Expected(ctx, path + "/" + key, "a component " + typeName + " there");
        // Archive needs a mutable node and the overrides are const, hence the copy.
        nlohmann::json fields = it.value();
        Archive a(fields, true, &ctx, path + "/" + key);
        component->Serialize(a);
        a.CheckAllFieldsKnown();
        if (!ctx.error.empty()) return Status::Fail(ctx.error);
    }
    return {};
}

Status ReadComponents(const nlohmann::json& list, const std::string& path, LoadContext& ctx, GameObject& object) {
    if (!list.is_array()) return Expected(ctx, path, "an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = path + "/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Expected(ctx, where, "an object with a \"type\"");
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::FindComponent(typeName);
        if (!type || !type->create)
            return Expected(ctx, where + "/type", "a known component type, not '" + typeName + "'");
        std::unique_ptr<Component> component = type->create();
        // Ownership moves to the object on the next line; the component stays at the same address,
        // so this pointer can be used to fill it.
        Component* c = component.get();
        object.AddComponent(std::move(component), *type);
        nlohmann::json fields = entry;
        Archive a(fields, true, &ctx, where);
        std::string ignoredType;
        bool enabled = true;
        // Asking for "type" marks it as used; otherwise CheckAllFieldsKnown would report it as an
        // unknown field.
        a("type", ignoredType)("enabled", enabled);
        c->SetEnabled(enabled);
        c->Serialize(a);
        a.CheckAllFieldsKnown();
        if (!ctx.error.empty()) return Status::Fail(ctx.error);
    }
    return {};
}
}  // namespace

// Without a template this makes a plain object, whose placeholder name ReadHeader can replace.
// With one it returns a detached clone, so header and overrides change the copy and not the cached
// template that other nodes share.
Result<std::unique_ptr<GameObject>> AssetDatabase::CreateObject(const nlohmann::json& node, const std::string& path,
                                                                const LoadContext& ctx) {
    using R = Result<std::unique_ptr<GameObject>>;
    if (!node.contains("template")) return R(std::make_unique<GameObject>(_world, "GameObject"));
    if (!node["template"].is_string()) return R::Fail(Expected(ctx, path + "/template", "a template path").error);
    auto source = LoadTemplate(node["template"].get<std::string>());
    if (!source) return R::Fail(ctx.file + ": " + path + "/template: " + source.Error());
    return R(_world.CloneDetached(*source.Value()));
}

// Builds one node and, recursively, its children. Pass either a parent, which takes ownership, or
// roots for a top-level node; roots may be null just when there is a parent. On failure, the
// objects already attached stay with their owner.
Status AssetDatabase::ReadObject(const nlohmann::json& node, const std::string& path, LoadContext& ctx,
                                 GameObject* parent, std::vector<std::unique_ptr<GameObject>>* roots) {
    if (Status keys = CheckObjectKeys(node, path, ctx); !keys) return keys;
    auto created = CreateObject(node, path, ctx);
    if (!created) return Status::Fail(created.Error());
    std::unique_ptr<GameObject> object = std::move(created.Value());
    if (Status header = ReadHeader(node, path, ctx, *object); !header) return header;
    // Kept because object is empty once it has been moved to its owner.
    GameObject* raw = object.get();
    if (parent) {
        object->transform();  // keep order: children are appended in file order
        parent->_children.push_back(std::move(object));
        raw->_parent = parent;
    } else {
        // Also listed in the context, since queued references search their paths from these roots.
        ctx.roots.push_back(raw);
        roots->push_back(std::move(object));
    }
    // Overrides come before the node's own components and children, so their keys match what the
    // template brought and not what this node adds.
    if (node.contains("overrides"))
        if (Status s = ReadOverrides(node["overrides"], path + "/overrides", ctx, *raw); !s) return s;
    if (node.contains("components"))
        if (Status s = ReadComponents(node["components"], path + "/components", ctx, *raw); !s) return s;
    if (node.contains("children")) {
        const auto& list = node["children"];
        if (!list.is_array()) return Expected(ctx, path + "/children", "an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Status s = ReadObject(list[i], path + "/children/" + std::to_string(i), ctx, raw, nullptr);
            if (!s) return s;
        }
    }
    return {};
}

Result<std::vector<std::unique_ptr<GameObject>>> AssetDatabase::ReadObjects(const std::filesystem::path& file) {
    using R = Result<std::vector<std::unique_ptr<GameObject>>>;
    std::string display = Display(file);
    auto parsed = ParseFile(file, display, _root);
    if (!parsed) return R::Fail(parsed.Error());
    nlohmann::json& doc = parsed.Value();
    LoadContext ctx;
    ctx.file = display;
    ctx.assets = this;
    std::vector<std::unique_ptr<GameObject>> roots;
    if (doc.is_object() && doc.contains("objects")) {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") return R::Fail(display + ": unknown key '" + it.key() + "'");
        if (!doc["objects"].is_array()) return R::Fail(display + ": /objects: expected an array");
        for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
            Status s = ReadObject(doc["objects"][i], "/objects/" + std::to_string(i), ctx, nullptr, &roots);
            if (!s) return R::Fail(s.error);
        }
    } else {
        Status s = ReadObject(doc, "", ctx, nullptr, &roots);
        if (!s) return R::Fail(s.error);
    }
    for (auto& resolve : ctx.deferred) {
        std::string error = resolve();
        if (!error.empty()) return R::Fail(error);
    }
    return roots;
}

Status AssetDatabase::LoadSceneInto(const std::string& name, Scene& scene) {
    // The file is read completely before the scene is touched, so a faulty one adds no objects.
    auto objects = ReadObjects(_root / "scenes" / (name + ".json"));
    if (!objects) return Status::Fail(objects.Error());
    std::vector<GameObject*> raws;
    for (auto& o : objects.Value()) {
        raws.push_back(o.get());
        _world.AddRoot(scene, std::move(o));
    }
    // A second pass, so that every root has been handed to the world before the first one is
    // refreshed.
    for (GameObject* o : raws) {
        Ref<GameObject> alive(o);
        if (alive) _world.RefreshLive(*o);
    }
    return {};
}

Result<GameObject*> AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    if (!IsInsideFolder(path))
        return Result<GameObject*>::Fail("expected a template path inside the asset folder, not '" + path + "'");
    // A path stays in _loading while its file is read. If A uses B and B uses A, the inner request
    // for A ends here instead of recursing without end.
    if (_loading.count(path)) return Result<GameObject*>::Fail("template '" + path + "' contains itself");
    _loading.insert(path);
    auto objects = ReadObjects(_root / (path + ".json"));
    // Removed before the result is examined, so a failed load can be tried again and is not
    // mistaken for a cycle.
    _loading.erase(path);
    if (!objects) return Result<GameObject*>::Fail(objects.Error());
    // A template stands for a single object, so an "objects" list with none or several is refused.
    if (objects.Value().size() != 1)
        return Result<GameObject*>::Fail(Display(_root / (path + ".json")) + ": expected exactly one root object");
    // Taken before ownership goes to the world. The cache holds this bare pointer, so the world
    // must keep the object as long as the entry exists.
    GameObject* root = objects.Value().front().get();
    _world.StoreTemplate(std::move(objects.Value().front()));
    _templates[path] = root;
    return root;
}

Result<std::shared_ptr<Resource>> AssetDatabase::LoadResource(const std::string& name) {
    using R = Result<std::shared_ptr<Resource>>;
    if (auto it = _resources.find(name); it != _resources.end()) return it->second;
    if (!IsInsideFolder(name)) return R::Fail("expected a resource name inside the asset folder, not '" + name + "'");
    auto file = _root / "resources" / (name + ".json");
    std::string display = Display(file);
    auto parsed = ParseFile(file, display, _root);
    if (!parsed) return R::Fail(parsed.Error());
    nlohmann::json& doc = parsed.Value();
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        return R::Fail(display + ": expected an object with a \"type\"");
    std::string type = doc["type"].get<std::string>();
    auto resource = TypeRegistry::CreateResource(type);
    if (!resource) return R::Fail(display + ": /type: expected a known resource type, not '" + type + "'");
    resource->SetResourceName(name);
    _resources[name] = resource;  // before reading, so records may refer to each other
    LoadContext ctx;
    ctx.file = display;
    ctx.assets = this;
    Archive a(doc, true, &ctx, "");
    std::string ignored;
    a("type", ignored);
    resource->Serialize(a);
    a.CheckAllFieldsKnown();
    for (auto& resolve : ctx.deferred)
        if (ctx.error.empty()) ctx.error = resolve();
    if (!ctx.error.empty()) {
        _resources.erase(name);
        return R::Fail(ctx.error);
    }
    return resource;
}

}  // namespace Engine
