#include "engine/core/Archive.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <cstdio>

namespace Engine {

void Archive::SetError(const std::string& message) {
    // With a context, nested archives share one error, so a failure deep inside a record also
    // stops the archives around it.
    std::string& target = _context ? _context->error : _error;
    if (target.empty()) target = message;
}

void Archive::Fail(const std::string& where, const std::string& expected) {
    std::string file = _context ? _context->file + ": " : "";
    SetError(file + where + ": expected " + expected);
}

void Archive::Require(bool ok, const std::string& field, const std::string& expected) {
    if (_reading && !ok && !Failed()) Fail(_path + "/" + field, expected);
}

void Archive::RequireFile(const std::string& field, const std::string& relative) {
    if (!_reading || Failed() || !_context || !_context->assets) return;
    std::string problem = _context->assets->CheckFile(relative);
    if (!problem.empty()) Fail(_path + "/" + field, problem);
}

void Archive::CheckAllFieldsKnown() {
    if (!_node.is_object() || Failed()) return;
    for (auto it = _node.begin(); it != _node.end(); ++it) {
        // _used is filled as fields are requested, so this check must come after the record's last
        // request.
        if (_used.count(it.key())) continue;
        std::string file = _context ? _context->file + ": " : "";
        SetError(file + _path + ": unknown field '" + it.key() + "'");
        return;
    }
}

void FieldCodec<Color>::Read(Archive& a, const nlohmann::json& j, Color& v, const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, al = 255;
        int n = 0;
        // The length includes the '#', so 7 means six digits and 9 means eight. "#ff8000" scans to
        // 255, 128, 0 and becomes about (1, 0.502, 0) with alpha 1 from the default 255.
        if (s.size() == 7 || s.size() == 9)
            n = s.size() == 7 ? std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b)
                              : std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &al);
        if (n < 3) return a.Fail(where, "a colour \"#rrggbb\" or [r, g, b, a]");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, al / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return a.Fail(where, "a colour \"#rrggbb\" or [r, g, b, a]");
    // Three-element arrays keep the alpha of 1. The target is assigned after every element has
    // passed, so a bad one leaves it unchanged.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!Detail::FloatFits(j[i])) return a.Fail(where, "a colour \"#rrggbb\" or [r, g, b, a]");
        c[i] = j[i].get<float>();
    }
    v = {c[0], c[1], c[2], c[3]};
}

namespace Detail {

bool IntegerFits(const nlohmann::json& j, long long min, unsigned long long max) {
    // Tested first because is_number_integer also accepts unsigned values, and one above the long
    // long maximum would wrap in the signed read below.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= max;
    if (!j.is_number_integer()) return false;
    long long v = j.get<long long>();
    // A negative value needs just the lower bound; casting it to unsigned would make it look huge.
    return v >= min && (v < 0 || static_cast<unsigned long long>(v) <= max);
}

std::string IntegerRange(long long min, unsigned long long max) {
    return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

bool FloatFits(const nlohmann::json& j) { return j.is_number() && std::abs(j.get<double>()) <= MaxFloat; }

std::string FloatRange() { return "a number of at most 1e6 either way"; }

GameObject* ObjectOfComponentOrSelf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

Object* ResolveRefValue(Archive& a, const nlohmann::json& j, const std::string& where, Object* (*pick)(GameObject&),
                        const char* typeName, const std::function<void(Object*)>& assign) {
    LoadContext* ctx = a.Context();
    std::string wanted = DemangledTypeName(typeName);
    if (!ctx) {
        a.Fail(where, "no reference outside a data file");
        return nullptr;
    }
    // A template is loaded completely by this call, so its target can be assigned at once.
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        auto loaded = ctx->assets->LoadTemplate(j["template"].get<std::string>());
        if (!loaded) {
            a.SetError(ctx->file + ": " + where + "/template: " + loaded.Error());
            return nullptr;
        }
        Object* target = pick(*loaded.Value());
        if (!target) {
            a.Fail(where, "a template with a " + wanted + " on its root");
            return nullptr;
        }
        assign(target);
        return target;
    }
    if (!j.is_string()) {
        a.Fail(where, "a path \"Root/Child\" or {\"template\": \"prefabs/Name\"}");
        return nullptr;
    }
    std::string path = j.get<std::string>();
    std::string file = ctx->file;
    // A path may name an object further down the file, so the lookup waits. The closure keeps
    // copies of the strings but a plain pointer to the context, and assign may refer to the field
    // itself; both must stay at their address until it has run.
    ctx->deferred.push_back([ctx, path, where, file, pick, wanted, assign]() -> std::string {
        GameObject* o = ctx->paths.Find(ctx->roots, path);
        if (!o) return file + ": " + where + ": expected an object at path '" + path + "' in the file";
        Object* target = pick(*o);
        if (!target) return file + ": " + where + ": expected a " + wanted + " on '" + path + "'";
        assign(target);
        return "";
    });
    // Null here means queued, not failed; failures are told apart by the archive's error.
    return nullptr;
}

std::shared_ptr<Resource> LoadResourceValue(Archive& a, const nlohmann::json& j, const std::string& where) {
    if (!j.is_string()) {
        a.Fail(where, "a resource name");
        return nullptr;
    }
    LoadContext* ctx = a.Context();
    if (!ctx || !ctx->assets) {
        a.Fail(where, "a resource loaded from the asset folder");
        return nullptr;
    }
    auto r = ctx->assets->LoadResource(j.get<std::string>());
    if (!r) {
        // The loader's message is passed on as it is, without the file and field prefix that Fail
        // would add.
        a.SetError(r.Error());
        return nullptr;
    }
    return r.Value();
}

}  // namespace Detail
}  // namespace Engine
