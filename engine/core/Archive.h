#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PathIndex.h"
#include "engine/core/Resource.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class AssetDatabase;
class GameObject;
class Component;

// What a file being read shares with every field reader: where it came from, and the
// references that can only be resolved once the whole file exists.
struct LoadContext {
    std::string file;
    AssetDatabase* assets = nullptr;
    std::vector<GameObject*> roots;
    std::vector<std::function<std::string()>> deferred;  // each returns an error or ""
    PathIndex paths;                                     // for the deferred, over `roots`
    std::string error;
};

// Reads or writes one record's fields by name. Reading notes every key it used, so a field
// the class does not have is reported instead of being ignored.
class Archive {
public:
    Archive(nlohmann::json& node, bool reading, LoadContext* context, std::string path)
        : _node(node), _reading(reading), _context(context), _path(std::move(path)) {}

    bool Reading() const { return _reading; }
    LoadContext* Context() const { return _context; }
    const std::string& Path() const { return _path; }
    nlohmann::json& Node() { return _node; }

    template <class T> Archive& operator()(const char* name, T& value);

    // Reading a data file: the media file `relative` ("audio/win.wav") must be usable; a
    // problem fails `field`. Checked at load, so a broken install stops before anyone plays.
    void RequireFile(const std::string& field, const std::string& relative);
    // Records the first failure: "<file>: <where>: expected <expected>".
    void Fail(const std::string& where, const std::string& expected);
    void SetError(const std::string& message);
    // After a record was read: fails `field` with what was expected unless `ok` holds.
    void Require(bool ok, const std::string& field, const std::string& expected);
    bool Failed() const { return _context ? !_context->error.empty() : !_error.empty(); }
    const std::string& Error() const { return _context ? _context->error : _error; }
    // After a record was read: any key nobody asked for is an unknown field.
    void CheckAllFieldsKnown();

private:
    nlohmann::json& _node;
    bool _reading;
    LoadContext* _context;
    std::string _path;
    std::set<std::string> _used;
    std::string _error;
};

template <class T, class = void> struct FieldCodec;

template <class T>
concept SerializableRecord = requires(T t, Archive& a) {
    t.Serialize(a);
};

namespace Detail {
// Whether `j` is an integer in [min, max]; a value outside would wrap when converted.
bool IntegerFits(const nlohmann::json& j, long long min, unsigned long long max);
std::string IntegerRange(long long min, unsigned long long max);
// No text in a data file needs more; a longer one is a damaged file, not a name to lay out.
constexpr std::size_t MaxTextBytes = 4096;
// A course is a few hundred metres: a number past a million (coordinates, sizes, speeds)
// is a damaged file, and would stall physics and the nav mesh build.
constexpr double MaxFloat = 1e6;
std::string FloatRange();
// Whether `j` is a number within MaxFloat either way.
bool FloatFits(const nlohmann::json& j);
Object* ResolveRefValue(Archive& a, const nlohmann::json& j, const std::string& where, Object* (*pick)(GameObject&),
                        const char* typeName, const std::function<void(Object*)>& assign);
GameObject* ObjectOfComponentOrSelf(Object* o);
std::shared_ptr<Resource> LoadResourceValue(Archive& a, const nlohmann::json& j, const std::string& where);
}  // namespace Detail

template <class T> Archive& Archive::operator()(const char* name, T& value) {
    std::string where = _path + "/" + name;
    if (_reading) {
        _used.insert(name);
        if (Failed() || !_node.is_object()) return *this;
        auto it = _node.find(name);
        if (it == _node.end()) return *this;
        FieldCodec<T>::Read(*this, *it, value, where);
    } else {
        _node[name] = FieldCodec<T>::Write(value);
    }
    return *this;
}

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(Archive& a, const nlohmann::json& j, T& v, const std::string& where) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return a.Fail(where, "true or false");
            v = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!Detail::IntegerFits(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
                return a.Fail(where,
                              Detail::IntegerRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
            v = j.get<T>();
        } else {
            if (!Detail::FloatFits(j)) return a.Fail(where, Detail::FloatRange());
            v = j.get<T>();
        }
    }
    static nlohmann::json Write(const T& v) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(Archive& a, const nlohmann::json& j, T& v, const std::string& where) {
        if (!Detail::IntegerFits(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return a.Fail(where, "an integer");
        v = static_cast<T>(j.get<int>());
    }
    static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
};

template <> struct FieldCodec<std::string> {
    static void Read(Archive& a, const nlohmann::json& j, std::string& v, const std::string& where) {
        if (!j.is_string()) return a.Fail(where, "a text");
        if (j.get_ref<const std::string&>().size() > Detail::MaxTextBytes)
            return a.Fail(where, "a text of at most " + std::to_string(Detail::MaxTextBytes) + " bytes");
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N> struct VectorCodec {
    template <class V> static void Read(Archive& a, const nlohmann::json& j, V& v, const std::string& where) {
        if (!j.is_array() || j.size() != N) return a.Fail(where, "an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!Detail::FloatFits(j[i]))
                return a.Fail(where, "an array of " + std::to_string(N) + " numbers, each " + Detail::FloatRange());
            v[i] = j[i].get<float>();
        }
    }
    template <class V> static nlohmann::json Write(const V& v) {
        nlohmann::json j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
        return j;
    }
};
template <> struct FieldCodec<Vec2> : VectorCodec<2> {};
template <> struct FieldCodec<Vec3> : VectorCodec<3> {};
template <> struct FieldCodec<Vec4> : VectorCodec<4> {};

// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quat> {
    static void Read(Archive& a, const nlohmann::json& j, Quat& v, const std::string& where) {
        Vec3 e{};
        VectorCodec<3>::Read(a, j, e, where);
        v = QuatFromEuler(e);
    }
    static nlohmann::json Write(const Quat& v) { return VectorCodec<3>::Write(EulerFromQuat(v)); }
};

// Colours: [r, g, b] or [r, g, b, a] in 0…1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> {
    static void Read(Archive& a, const nlohmann::json& j, Color& v, const std::string& where);
    static nlohmann::json Write(const Color& v) { return nlohmann::json::array({v.r, v.g, v.b, v.a}); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Read(Archive& a, const nlohmann::json& j, std::vector<T>& v, const std::string& where) {
        if (!j.is_array()) return a.Fail(where, "an array");
        v.clear();
        v.resize(j.size());  // element addresses stay put: deferred refs point into them
        for (std::size_t i = 0; i < j.size() && !a.Failed(); ++i)
            FieldCodec<T>::Read(a, j[i], v[i], where + "/" + std::to_string(i));
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : v) j.push_back(FieldCodec<T>::Write(e));
        return j;
    }
};

// A reference to an object or component of the same file (its path, "Root/Child"), or to a
// template ({"template": "prefabs/Block"}).
template <class T> struct FieldCodec<Ref<T>> {
    static void Read(Archive& a, const nlohmann::json& j, Ref<T>& v, const std::string& where) {
        if (j.is_null()) return v.Reset();
        Detail::ResolveRefValue(
            a, j, where,
            [](GameObject& o) -> Object* {
                if constexpr (std::is_same_v<T, GameObject>)
                    return &o;
                else
                    return o.template GetComponent<T>();
            },
            typeid(T).name(), [&v](Object* o) { v.Set(static_cast<T*>(o)); });
    }
    static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static void Read(Archive& a, const nlohmann::json& j, std::shared_ptr<T>& v, const std::string& where) {
        if (j.is_null()) return v.reset();
        auto r = Detail::LoadResourceValue(a, j, where);
        if (!r) return;
        v = std::dynamic_pointer_cast<T>(r);
        if (!v) a.Fail(where, "a resource of another type");
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) { return v ? nlohmann::json(v->resourceName()) : nullptr; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<SerializableRecord<T> && !std::is_base_of_v<Component, T>>> {
    static void Read(Archive& a, const nlohmann::json& j, T& v, const std::string& where) {
        if (!j.is_object()) return a.Fail(where, "an object");
        nlohmann::json copy = j;
        Archive inner(copy, true, a.Context(), where);
        v.Serialize(inner);
        if (!inner.Failed()) inner.CheckAllFieldsKnown();
        if (inner.Failed() && !a.Failed()) a.SetError(inner.Error());
    }
    static nlohmann::json Write(const T& v) {
        nlohmann::json j = nlohmann::json::object();
        Archive inner(j, false, nullptr, "");
        const_cast<T&>(v).Serialize(inner);
        return j;
    }
};

}  // namespace Engine
