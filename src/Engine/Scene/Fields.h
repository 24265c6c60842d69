#pragma once
// Field declarations of components. A component lists its serialised fields once:
//   void Bind(Fields& f) override { f("m_speed", m_speed); f("mt_target", mt_target, kRequired); }
// and the same list loads scene files, copies templates and writes the state dump. A reference marked
// kRequired is one the component cannot do its work without: the loader reports it when a file leaves it
// empty, so the component itself only has to skip the missing part. A field marked kSecret (an account
// token, an account id) loads and copies like any other, but the state dump writes "(hidden)" in its place:
// dumps end up in logs, bug reports and test folders.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

using Json = nlohmann::json;

// A value that does not fit its field. `where` grows into a JSON pointer as the error travels up.
struct LoadError : std::runtime_error {
    std::string where;
    explicit LoadError(const std::string& message, std::string at = {})
        : std::runtime_error(message), where(std::move(at)) {}
};

// How references to objects and assets are written and read.
class RefContext {
public:
    enum class Style {
        File,  // objects by path (relative to the document, "/"-prefixed for loaded scenes), assets by path
        Copy,  // exact pointers through tables, for copying templates
        Dump,  // the state dump: File's forms, secrets written as kHiddenValue; never read back
    };
    explicit RefContext(Style style) : style_(style) {}
    Style style() const { return style_; }

    // Writing.
    Json SaveObject(const GameObject* o);
    Json SaveAsset(const Asset* a);
    // Objects of the document being written, in pre-order (Copy style refers to them by index).
    void SetDocument(std::vector<const GameObject*> objects) { documentObjects_ = std::move(objects); }

    // Reading: object references are settled once the whole document exists.
    void DeferObject(const Json& value, std::function<void(GameObject*)> assign, std::string where);
    Asset* LoadAsset(const Json& value, const std::function<Asset*(const std::string&)>& load);
    // Resolves deferred references against the built document; unresolved paths log a warning.
    void Resolve(const std::vector<GameObject*>& documentRoots,
                 const std::vector<GameObject*>& documentObjects, const std::string& fileName);

    // Tables shared by the writer and the reader of one copy.
    std::vector<GameObject*> externalObjects;
    std::vector<Asset*> assets;
    // The scenes that "/"-prefixed paths may name; every loaded scene when unset. A scene change names
    // only the scenes that outlive it, so no reference points into the scene being replaced.
    std::optional<std::vector<Scene*>> outerScenes;

private:
    struct Pending {
        Json value;
        std::function<void(GameObject*)> assign;
        std::string where;
    };
    Style style_;
    std::vector<const GameObject*> documentObjects_;
    std::vector<Pending> pending_;
};

template <class T, class Enable = void>
struct FieldCodec;

// Marks a reference field that a scene must set (see the top of this file).
struct Required {};
inline constexpr Required kRequired{};

// Marks a field whose value the state dump must not show (see the top of this file).
struct Secret {};
inline constexpr Secret kSecret{};
inline constexpr const char* kHiddenValue = "(hidden)";

template <class T>
inline constexpr bool kIsObjectReference =
    std::is_same_v<T, GameObject*> || std::is_base_of_v<Component, std::remove_pointer_t<T>>;

class Fields {
public:
    // Check reads nothing and writes nothing: it lists the required references that are empty.
    enum class Mode { Load, Save, Check };
    // `at` is the JSON pointer of the node; references settled later report their place through it.
    Fields(Mode mode, Json& node, RefContext& refs, std::string at = {})
        : mode_(mode), node_(node), refs_(refs), at_(std::move(at)) {}
    Mode mode() const { return mode_; }
    RefContext& refs() { return refs_; }
    const std::vector<std::string>& seen() const { return seen_; }

    // The required references of `c` that are empty, in declaration order; a list names its empty
    // entries ("mt_list[2]").
    static std::vector<std::string> UnsetRequired(Component& c);

    template <class T>
    void operator()(const char* name, T*& value, Required) {
        static_assert(kIsObjectReference<T*>, "only object and component references can be required");
        if (mode_ == Mode::Check) {
            if (!value) unset_.emplace_back(name);
            return;
        }
        (*this)(name, value);
    }
    template <class T>
    void operator()(const char* name, std::vector<T*>& list, Required) {
        static_assert(kIsObjectReference<T*>, "only object and component references can be required");
        if (mode_ == Mode::Check) {
            for (size_t i = 0; i < list.size(); ++i)
                if (!list[i]) unset_.push_back(std::string(name) + "[" + std::to_string(i) + "]");
            return;
        }
        (*this)(name, list);
    }

    // Whether empty or not, so that a dump does not even tell whether a secret is set.
    template <class T>
    void operator()(const char* name, T& value, Secret) {
        static_assert(!kIsObjectReference<T>, "a reference is not a secret");
        if (mode_ == Mode::Save && refs_.style() == RefContext::Style::Dump) {
            node_[name] = kHiddenValue;
            return;
        }
        (*this)(name, value);
    }

    template <class T>
    void operator()(const char* name, T& value) {
        if (mode_ == Mode::Check) return;
        if (mode_ == Mode::Save) {
            node_[name] = FieldCodec<T>::Save(value, refs_);
            return;
        }
        seen_.emplace_back(name);
        auto it = node_.find(name);
        if (it == node_.end()) return;  // absent fields keep the code's default
        try {
            FieldCodec<T>::Load(*it, value, refs_, at_ + "/" + name);
        } catch (LoadError& e) {
            e.where = std::string("/") + name + e.where;
            throw;
        }
    }

private:
    Mode mode_;
    Json& node_;
    RefContext& refs_;
    std::string at_;
    std::vector<std::string> seen_;
    std::vector<std::string> unset_;
};

namespace fieldcodec {
// Floats written with their shortest exact text (0.3, not 0.30000001192092896).
Json Float(float v);
[[noreturn]] inline void Fail(const std::string& what, const Json& got) {
    throw LoadError(what + ", got " + std::string(got.type_name()));
}
inline float Number(const Json& j) {
    if (!j.is_number()) Fail("expected a number", j);
    return j.get<float>();
}
// Element i of a numeric list; a bad element names its own index.
inline float NumberAt(const Json& list, size_t i) {
    try {
        return Number(list[i]);
    } catch (LoadError& e) {
        e.where = "/" + std::to_string(i) + e.where;
        throw;
    }
}
}  // namespace fieldcodec

template <>
struct FieldCodec<bool> {
    static Json Save(bool v, RefContext&) { return v; }
    static void Load(const Json& j, bool& v, RefContext&, const std::string&) {
        if (!j.is_boolean()) fieldcodec::Fail("expected true or false", j);
        v = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Save(T v, RefContext&) { return v; }
    static void Load(const Json& j, T& v, RefContext&, const std::string&) {
        if (!j.is_number_integer()) fieldcodec::Fail("expected a whole number", j);
        // Out-of-range numbers would wrap silently into a different value.
        bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits)
            throw LoadError("expected a whole number from " + std::to_string(+std::numeric_limits<T>::min()) +
                            " to " + std::to_string(+std::numeric_limits<T>::max()) + ", got " + j.dump());
        v = j.get<T>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static Json Save(T v, RefContext&) { return static_cast<int64_t>(v); }
    static void Load(const Json& j, T& v, RefContext&, const std::string&) {
        if (!j.is_number_integer()) fieldcodec::Fail("expected an enumeration number", j);
        v = static_cast<T>(j.get<U>());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json Save(T v, RefContext&) {
        if constexpr (std::is_same_v<T, float>) return fieldcodec::Float(v);
        return v;
    }
    static void Load(const Json& j, T& v, RefContext&, const std::string&) {
        if (!j.is_number()) fieldcodec::Fail("expected a number", j);
        v = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static Json Save(const std::string& v, RefContext&) { return v; }
    static void Load(const Json& j, std::string& v, RefContext&, const std::string&) {
        if (!j.is_string()) fieldcodec::Fail("expected a text", j);
        v = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vector2> {
    static Json Save(Vector2 v, RefContext&) {
        return Json::array({fieldcodec::Float(v.x), fieldcodec::Float(v.y)});
    }
    static void Load(const Json& j, Vector2& v, RefContext&, const std::string&) {
        if (!j.is_array() || j.size() != 2) fieldcodec::Fail("expected [x, y]", j);
        v = {fieldcodec::NumberAt(j, 0), fieldcodec::NumberAt(j, 1)};
    }
};

template <>
struct FieldCodec<Vector3> {
    static Json Save(Vector3 v, RefContext&) {
        return Json::array({fieldcodec::Float(v.x), fieldcodec::Float(v.y), fieldcodec::Float(v.z)});
    }
    static void Load(const Json& j, Vector3& v, RefContext&, const std::string&) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) fieldcodec::Fail("expected [x, y, z]", j);
        v = {fieldcodec::NumberAt(j, 0), fieldcodec::NumberAt(j, 1),
             j.size() == 3 ? fieldcodec::NumberAt(j, 2) : 0.0f};
    }
};

template <>
struct FieldCodec<Color> {
    static Json Save(Color c, RefContext&) {
        using fieldcodec::Float;
        return Json::array({Float(c.r), Float(c.g), Float(c.b), Float(c.a)});
    }
    static void Load(const Json& j, Color& c, RefContext&, const std::string&);
};

template <>
struct FieldCodec<AnimationCurve> {
    static Json Save(const AnimationCurve& c, RefContext&);
    static void Load(const Json& j, AnimationCurve& c, RefContext&, const std::string&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static Json Save(const std::vector<T>& v, RefContext& r) {
        Json out = Json::array();
        for (const auto& e : v)
            out.push_back(FieldCodec<T>::Save(e, r));
        return out;
    }
    static void Load(const Json& j, std::vector<T>& v, RefContext& r, const std::string& where) {
        if (!j.is_array()) fieldcodec::Fail("expected a list", j);
        v.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(j[i], v[i], r, where + "/" + std::to_string(i));
            } catch (LoadError& e) {
                e.where = "/" + std::to_string(i) + e.where;
                throw;
            }
        }
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static Json Save(const std::array<T, N>& v, RefContext& r) {
        Json out = Json::array();
        for (const auto& e : v)
            out.push_back(FieldCodec<T>::Save(e, r));
        return out;
    }
    static void Load(const Json& j, std::array<T, N>& v, RefContext& r, const std::string& where) {
        if (!j.is_array() || j.size() != N) fieldcodec::Fail("expected a list of " + std::to_string(N), j);
        for (size_t i = 0; i < N; ++i) {
            try {
                FieldCodec<T>::Load(j[i], v[i], r, where + "/" + std::to_string(i));
            } catch (LoadError& e) {
                e.where = "/" + std::to_string(i) + e.where;
                throw;
            }
        }
    }
};

// References to objects and components: by object path; the field's type picks the component.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>>> {
    static Json Save(T* v, RefContext& r) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return r.SaveObject(v);
        } else {
            return r.SaveObject(v ? v->gameObject() : nullptr);
        }
    }
    static void Load(const Json& j, T*& v, RefContext& r, const std::string& where) {
        v = nullptr;
        if (j.is_null()) return;
        T** slot = &v;
        r.DeferObject(
            j,
            [slot, where](GameObject* o) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    *slot = o;
                } else {
                    *slot = o ? o->GetComponent<T>() : nullptr;
                    if (o && !*slot) throw LoadError("object '" + o->path() + "' has no " + T::kTypeName);
                }
            },
            where);
    }
};

// Assets: by resource path. Each asset type supplies `static T* LoadAsset(const std::string& path)`.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Json Save(T* v, RefContext& r) { return r.SaveAsset(v); }
    static void Load(const Json& j, T*& v, RefContext& r, const std::string&) {
        v = static_cast<T*>(
            r.LoadAsset(j, [](const std::string& path) -> Asset* { return T::LoadAsset(path); }));
    }
};

}  // namespace Engine
