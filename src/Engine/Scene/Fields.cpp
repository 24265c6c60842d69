#include "Engine/Scene/Fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "Engine/Core/CharConv.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/World.h"

namespace Engine {

Json fieldcodec::Float(float v) {
    if (!std::isfinite(v)) return nullptr;  // JSON has no infinities
    char buf[32];
    // The shortest digits that give back this float are parsed again as a double, so 0.3f becomes
    // the double 0.3 and prints as such. A plain cast would keep the float's rounding error in the
    // output.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return static_cast<double>(v);
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

std::vector<std::string> Fields::UnsetRequired(Component& c) {
    Json unused;
    RefContext refs(RefContext::Style::File);
    Fields check(Mode::Check, unused, refs);
    c.Bind(check);
    return std::move(check.unset_);
}

Json RefContext::SaveObject(const GameObject* o) {
    if (!o) return nullptr;
    if (style_ == Style::Copy) {
        auto it = std::find(documentObjects_.begin(), documentObjects_.end(), o);
        // The index is the object's position in the list given to SetDocument. Resolve applies it
        // to the new tree's list, so both lists need the same order for a copied reference to land
        // on the matching copy.
        if (it != documentObjects_.end()) return Json{{"$local", it - documentObjects_.begin()}};
        // Objects outside the document keep their identity: the copy will point to the same
        // object. Repeated references each get their own entry, so the index is simply the last
        // slot.
        externalObjects.push_back(const_cast<GameObject*>(o));
        return Json{{"$object", externalObjects.size() - 1}};
    }
    // Paths relative to the document when the object is part of it.
    if (std::find(documentObjects_.begin(), documentObjects_.end(), o) != documentObjects_.end())
        return o->path();
    // The leading slash sends Resolve to the outer scenes instead of the document's own roots.
    return "/" + o->path();
}

Json RefContext::SaveAsset(const Asset* a) {
    if (!a) return nullptr;
    if (style_ == Style::Copy) {
        assets.push_back(const_cast<Asset*>(a));
        return Json{{"$asset", assets.size() - 1}};
    }
    if (a->path().empty()) return "(made at run time)";
    return a->path();
}

// Null is refused here too, so callers handle it first, as the pointer codec does. The reference
// is only queued; nothing is assigned before Resolve.
void RefContext::DeferObject(const Json& value, std::function<void(GameObject*)> assign, std::string where) {
    // Files name objects by path; only a template copy writes its own {"$local"} / {"$object"} forms.
    bool ours = style_ == Style::Copy && value.is_object();
    if (!value.is_string() && !ours) fieldcodec::Fail("expected an object path or null", value);
    pending_.push_back({value, std::move(assign), std::move(where)});
}

Asset* RefContext::LoadAsset(const Json& value, const std::function<Asset*(const std::string&)>& load) {
    if (value.is_null()) return nullptr;
    if (style_ == Style::Copy && value.is_object() && value.contains("$asset")) {
        size_t i = value["$asset"].get<size_t>();
        if (i >= assets.size()) throw LoadError("asset index out of range");
        return assets[i];
    }
    if (!value.is_string()) fieldcodec::Fail("expected a resource path or null", value);
    // A missing resource answers null; the loader has logged which one.
    return load(value.get<std::string>());
}

namespace {
// Several roots may share a name: when the rest of the path isn't found under one of them, the
// search goes on to the next. For "Salon/Table/Tray" the root is "Salon" and "Table/Tray" is
// looked up below it.
GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

void RefContext::Resolve(const std::vector<GameObject*>& documentRoots,
                         const std::vector<GameObject*>& documentObjects, const std::string& fileName) {
    // The queue is emptied before any callback runs, so a throw halfway drops the remaining
    // references instead of leaving them for a later Resolve.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        GameObject* target = nullptr;
        if (p.value.is_object()) {
            if (p.value.contains("$local")) {
                size_t i = p.value["$local"].get<size_t>();
                if (i < documentObjects.size()) target = documentObjects[i];
            } else if (p.value.contains("$object")) {
                size_t i = p.value["$object"].get<size_t>();
                if (i < externalObjects.size()) target = externalObjects[i];
            }
            // A bad index means the copy's tables don't match its data, so it stops the load; a
            // path that finds nothing only logs a warning.
            if (!target) throw LoadError("reference out of range", p.where);
        } else {
            std::string path = p.value.get<std::string>();
            if (!path.empty() && path.front() == '/') {
                std::vector<GameObject*> roots;
                for (Scene* s : outerScenes ? *outerScenes : World::Get().loadedScenes())
                    if (s)
                        for (auto& r : s->roots())
                            roots.push_back(r.get());
                target = FindIn(roots, std::string_view(path).substr(1));
            } else {
                target = FindIn(documentRoots, path);
            }
            if (!target) {
                Debug::LogWarning(
                    Str(fileName, ": ", p.where, ": no object at '", path, "'; the field stays empty"));
                continue;
            }
        }
        try {
            p.assign(target);
        } catch (LoadError& e) {
            // The callback knows the object but not the field, so the place recorded by
            // DeferObject is filled in here.
            e.where = p.where;
            throw;
        }
    }
}

void FieldCodec<Color>::Load(const Json& j, Color& c, RefContext&, const std::string&) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned v[4] = {0, 0, 0, 255};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each step reads two digits after the '#'. "#FF8000" gives 255 at i = 0, 128 at i = 2 and
        // 0 at i = 4, then stops, for a colour of about (1, 0.5, 0, 1).
        for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
            ok = std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 2]));
            if (ok) v[i / 2] = static_cast<unsigned>(std::stoul(s.substr(i + 1, 2), nullptr, 16));
        }
        if (!ok) throw LoadError("expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        fieldcodec::Fail("expected [r, g, b, a] or \"#RRGGBB\"", j);
    c = {fieldcodec::NumberAt(j, 0), fieldcodec::NumberAt(j, 1), fieldcodec::NumberAt(j, 2),
         j.size() == 4 ? fieldcodec::NumberAt(j, 3) : 1.0f};
}

Json FieldCodec<AnimationCurve>::Save(const AnimationCurve& c, RefContext&) {
    Json out = Json::array();
    using fieldcodec::Float;
    for (const Keyframe& k : c.keys())
        out.push_back(Json::array({Float(k.time), Float(k.value), Float(k.inTangent), Float(k.outTangent)}));
    return out;
}

void FieldCodec<AnimationCurve>::Load(const Json& j, AnimationCurve& c, RefContext&, const std::string&) {
    // Keys as [time, value] or [time, value, inTangent, outTangent].
    if (!j.is_array()) fieldcodec::Fail("expected a list of keys [time, value, in, out]", j);
    // Keys gather in a local list, so a bad key throws before the field's curve is touched.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            throw LoadError("expected [time, value] or [time, value, in, out]", "/" + std::to_string(i));
        try {
            // Keys given as [time, value] get flat tangents.
            Keyframe key{fieldcodec::NumberAt(k, 0), fieldcodec::NumberAt(k, 1), 0, 0};
            if (k.size() == 4) {
                key.inTangent = fieldcodec::NumberAt(k, 2);
                key.outTangent = fieldcodec::NumberAt(k, 3);
            }
            keys.push_back(key);
        } catch (LoadError& e) {
            // Puts the key's index before the element's: a bad inTangent in the second key arrives
            // as "/2" and leaves as "/1/2".
            e.where = "/" + std::to_string(i) + e.where;
            throw;
        }
    }
    c = AnimationCurve(std::move(keys));
}

}  // namespace Engine
