#include "Engine/Scene/SceneSerializer.h"

#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace detail {

// A node key outside this set gives a warning, not an error, so a new node key has to be added
// here as well as read in Build.
const std::set<std::string, std::less<>> kNodeKeys = {"name",     "tag",   "active",     "position",
                                                      "rotation", "scale", "components", "children"};

// Deeper trees are refused: the builder recurses once a level, and no scene of ours comes near this.
constexpr int kMaxDepth = 64;

// Builds one node and its subtree; `order` collects the objects in pre-order.
class TreeBuilder {
public:
    TreeBuilder(RefContext& refs, std::string fileName) : refs_(refs), file_(std::move(fileName)) {}
    std::vector<GameObject*> order;
    static void Finish(GameObject* root) { root->RecomputeActive(true); }

    std::unique_ptr<GameObject> Build(const Json& node, const std::string& where, int depth = 1) {
        if (!node.is_object()) throw LoadError("expected an object node", where);
        if (depth > kMaxDepth)
            throw LoadError(Str("objects nested deeper than ", kMaxDepth, " levels"), where);
        auto o = std::make_unique<GameObject>(Text(node, "name", "GameObject", where));
        order.push_back(o.get());
        o->SetTag(Text(node, "tag", "Untagged", where));
        for (auto& [key, value] : node.items())
            if (!kNodeKeys.count(key))
                Debug::LogWarning(Str(file_, ": ", where, "/", key, ": unknown key ignored"));
        Transform* t = o->transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p;
            Field<Vector3>(*it, p, where + "/position");
            t->SetLocalPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            float r = 0;
            Field<float>(*it, r, where + "/rotation");
            t->SetLocalAngle(r);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s{1, 1, 1};
            Field<Vector3>(*it, s, where + "/scale");
            if (it->is_array() && it->size() == 2) s.z = 1;  // [x, y] keeps z at 1
            t->SetLocalScale(s);
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) throw LoadError("expected a list of components", where + "/components");
            for (size_t i = 0; i < it->size(); ++i)
                AddComponent(*o, (*it)[i], where + "/components/" + std::to_string(i));
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) throw LoadError("expected a list of child nodes", where + "/children");
            for (size_t i = 0; i < it->size(); ++i) {
                Relink(o.get(), Build((*it)[i], where + "/children/" + std::to_string(i), depth + 1));
            }
        }
        // Active flags last, so that the subtree's activeInHierarchy is computed once.
        bool active = true;
        if (auto it = node.find("active"); it != node.end()) Field<bool>(*it, active, where + "/active");
        o->activeSelf_ = active;
        return o;
    }

private:
    template <class T>
    void Field(const Json& j, T& v, const std::string& where) {
        try {
            FieldCodec<T>::Load(j, v, refs_, where);
        } catch (LoadError& e) {
            e.where = where + e.where;
            throw;
        }
    }
    // The fallback covers only a missing key; a value that is present goes through the codec, and
    // an error there ends the load.
    std::string Text(const Json& node, const char* key, const char* fallback, const std::string& where) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        std::string v;
        Field<std::string>(*it, v, where + "/" + key);
        return v;
    }
    // Creates the component from its registered factory and then lets it read its own fields. An
    // unknown type fails the whole document, while an unknown field is only logged.
    void AddComponent(GameObject& o, const Json& node, const std::string& where) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            throw LoadError("a component needs \"type\"", where);
        std::string type = node["type"].get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        if (!entry) throw LoadError("unknown component type \"" + type + "\"", where + "/type");
        Component* c = o.AddComponent(entry->make(), entry->calls);
        // "enabled" has a meaning for a Behaviour only; on another component it is passed over
        // without a warning, because the key check below skips it.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && node.contains("enabled")) {
            bool enabled = true;
            Field<bool>(node["enabled"], enabled, where + "/enabled");
            b->SetEnabled(enabled);  // not live yet: no lifecycle call
        }
        // Fields takes a mutable node because the same class also writes nodes in Save mode.
        Json& mutableNode = const_cast<Json&>(node);
        Fields fields(Fields::Mode::Load, mutableNode, refs_, where);
        try {
            c->Bind(fields);
        } catch (LoadError& e) {
            e.where = where + e.where;
            throw;
        }
        // This has to follow Bind, since the seen names are those the component asked for while
        // binding.
        for (auto& [key, value] : node.items()) {
            if (key == "type" || key == "enabled") continue;
            if (std::find(fields.seen().begin(), fields.seen().end(), key) == fields.seen().end())
                Debug::LogWarning(
                    Str(file_, ": ", where, "/", key, ": ", type, " has no such field; ignored"));
        }
    }

    RefContext& refs_;
    std::string file_;
};

// Sets only the two links between parent and child. Scene, live state and activation are left
// alone, which suits trees still under construction; moving an object in a running scene goes
// through Transform::SetParent. The parent pointer is written first because the push_back empties
// `child`.
void Relink(GameObject* parent, std::unique_ptr<GameObject> child) {
    child->parent_ = parent;
    parent->children_.push_back(std::move(child));
}

}  // namespace detail

namespace {
using detail::TreeBuilder;

// One line per component whose required references the file leaves empty. Keyed by file, object,
// class and fields, so a file loaded again reports nothing new.
void ReportUnsetRequired(const std::vector<GameObject*>& objects, const std::string& fileName) {
    for (GameObject* o : objects) {
        for (size_t i = 1; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            std::vector<std::string> unset = Fields::UnsetRequired(c);
            if (unset.empty()) continue;
            std::string names = unset.front();
            for (size_t k = 1; k < unset.size(); ++k)
                names += ", " + unset[k];
            const std::string path = o->path();
            const bool one = unset.size() == 1;
            Debug::WarnOnce(
                Str("unset required reference|", fileName, "|", path, "|", c.TypeName(), "|", names),
                Str(fileName, ": '", path, "': ", c.TypeName(),
                    one ? ": required reference " : ": required references ", names,
                    one ? " is not set; that part is skipped" : " are not set; those parts are skipped"));
        }
    }
}

// `report` asks for the unset required references once the document is complete (files, not copies).
LoadResult BuildDocument(const Json& nodes, const std::string& where, RefContext& refs,
                         const std::string& fileName, bool report) {
    LoadResult result;
    TreeBuilder builder(refs, fileName);
    try {
        for (size_t i = 0; i < nodes.size(); ++i)
            result.roots.push_back(
                builder.Build(nodes[i], where.empty() ? "" : where + "/" + std::to_string(i)));
        std::vector<GameObject*> roots;
        for (auto& r : result.roots) {
            roots.push_back(r.get());
            TreeBuilder::Finish(r.get());
        }
        refs.Resolve(roots, builder.order, fileName);
        if (report) ReportUnsetRequired(builder.order, fileName);
    } catch (LoadError& e) {
        result.roots.clear();
        result.error = fileName + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.what();
    } catch (const Json::exception& e) {
        result.roots.clear();
        result.error = fileName + ": " + e.what();
    }
    return result;
}

// Writes the keys that TreeBuilder::Build reads, so the two must change together. The tag and
// active flag are left out when they equal the values Build assumes for a missing key.
Json SaveNode(const GameObject& o, RefContext& refs) {
    Json node;
    node["name"] = o.name();
    if (o.tag() != "Untagged") node["tag"] = o.tag();
    if (!o.activeSelf()) node["active"] = false;
    Transform* t = o.transform();
    node["position"] = FieldCodec<Vector3>::Save(t->localPosition(), refs);
    node["rotation"] = fieldcodec::Float(t->localAngle());
    node["scale"] = FieldCodec<Vector3>::Save(t->localScale(), refs);
    Json comps = Json::array();
    // Starts at 1 because the transform is already stored as position, rotation and scale.
    for (size_t i = 1; i < o.components().size(); ++i)
        comps.push_back(SceneSerializer::SaveComponent(*o.components()[i], refs));
    if (!comps.empty()) node["components"] = std::move(comps);
    Json children = Json::array();
    for (auto& c : o.children())
        children.push_back(SaveNode(*c, refs));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// Visits a tree in the same order in which TreeBuilder fills `order`: a root A with children B and
// C, and D under B, gives A, B, D, C both times.
void CollectPreOrder(const GameObject& o, std::vector<const GameObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children())
        CollectPreOrder(*c, out);
}

// Parses without exceptions; bad text gives a discarded value and sets `error`, which callers have
// to check before using the result.
Json ParseOrError(const std::string& text, const std::string& fileName, std::string& error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) error = fileName + ": /: not valid JSON";
    return j;
}

}  // namespace

// Stores the type name that AddComponent looks up on loading, then has Bind write the declared
// fields beside it.
Json SceneSerializer::SaveComponent(Component& c, RefContext& refs) {
    Json node;
    node["type"] = c.TypeName();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) node["enabled"] = b->enabled();
    Fields fields(Fields::Mode::Save, node, refs);
    c.Bind(fields);
    return node;
}

LoadResult SceneSerializer::LoadScene(const std::string& text, const std::string& fileName,
                                      std::optional<std::vector<Scene*>> outerScenes) {
    LoadResult result;
    Json doc = ParseOrError(text, fileName, result.error);
    if (!result.ok()) return result;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.error = fileName + ": /objects: a scene needs a list \"objects\"";
        return result;
    }
    RefContext refs(RefContext::Style::File);
    refs.outerScenes = std::move(outerScenes);
    return BuildDocument(doc["objects"], "/objects", refs, fileName, true);
}

LoadResult SceneSerializer::LoadTemplate(const std::string& text, const std::string& fileName) {
    LoadResult result;
    Json doc = ParseOrError(text, fileName, result.error);
    if (!result.ok()) return result;
    RefContext refs(RefContext::Style::File);
    // Moved, not copied: copying a document recurses once a level before its depth is checked.
    Json nodes = Json::array();
    nodes.push_back(std::move(doc));
    return BuildDocument(nodes, "", refs, fileName, true);
}

std::unique_ptr<GameObject> SceneSerializer::Copy(const GameObject& original) {
    RefContext refs(RefContext::Style::Copy);
    std::vector<const GameObject*> objects;
    CollectPreOrder(original, objects);
    refs.SetDocument(objects);
    Json node = SaveNode(original, refs);
    // A copy's references are those of its original, already reported when the original was loaded.
    LoadResult result =
        BuildDocument(Json::array({node}), "", refs, "copy of '" + original.path() + "'", false);
    if (!result.ok()) {
        Debug::LogError(Str("Instantiate: ", result.error));
        return nullptr;
    }
    return std::move(result.roots.front());
}

Json SceneSerializer::Dump() {
    RefContext refs(RefContext::Style::Dump);
    Json scenes = Json::array();
    World& world = World::Get();
    for (Scene* s : world.loadedScenes()) {
        Json objects = Json::array();
        std::vector<const GameObject*> all;
        for (auto& r : s->roots())
            CollectPreOrder(*r, all);
        for (const GameObject* o : all) {
            Transform* t = o->transform();
            Json e;
            e["path"] = o->path();
            e["tag"] = o->tag();
            e["activeSelf"] = o->activeSelf();
            e["activeInHierarchy"] = o->activeInHierarchy();
            e["localPosition"] = FieldCodec<Vector3>::Save(t->localPosition(), refs);
            e["position"] = FieldCodec<Vector3>::Save(t->position(), refs);
            e["localRotation"] = fieldcodec::Float(t->localAngle());
            e["rotation"] = fieldcodec::Float(t->angle());
            e["localScale"] = FieldCodec<Vector3>::Save(t->localScale(), refs);
            e["lossyScale"] = FieldCodec<Vector3>::Save(t->lossyScale(), refs);
            Json comps = Json::array();
            for (size_t i = 1; i < o->components().size(); ++i)
                comps.push_back(SaveComponent(*o->components()[i], refs));
            e["components"] = std::move(comps);
            objects.push_back(std::move(e));
        }
        scenes.push_back(
            {{"name", s->name()}, {"buildIndex", s->buildIndex()}, {"objects", std::move(objects)}});
    }
    return {{"frame", Time::frameCount}, {"time", Time::timeAsDouble}, {"scenes", std::move(scenes)}};
}

// Passes on the world pose, so a copy of a nested object appears as a root where the original
// stands. The null check has to come first because the transform is read here.
GameObject* Instantiate(const GameObject* original) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null");
        return nullptr;
    }
    return Instantiate(original, original->transform()->position(), original->transform()->rotation());
}

// `position` and `rotation` are in world space even with a parent. Returns null when the original
// is null or the copy fails.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null");
        return nullptr;
    }
    auto copy = SceneSerializer::Copy(*original);
    if (!copy) return nullptr;
    copy->SetName(original->name() + "(Clone)");
    World& world = World::Get();
    GameObject* o = copy.get();
    // Place before waking, so Awake sees its final position.
    if (parent) {
        // Converts the world pose into the parent's space: a world angle of 90 under a parent at
        // 30 becomes a local angle of 60.
        o->transform()->SetLocalPosition(parent->InverseTransformPoint(position));
        o->transform()->SetLocalAngle(rotation.zDegrees() - parent->angle());
        return world.AddChild(parent->gameObject(), std::move(copy));
    }
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalRotation(rotation);
    return world.AddRoot(world.activeScene(), std::move(copy));
}

void DontDestroyOnLoad(GameObject* object) {
    World::Get().DontDestroyOnLoad(object);
}
void Destroy(GameObject* object) {
    World::Get().Destroy(object);
}

}  // namespace Engine
