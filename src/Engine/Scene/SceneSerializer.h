#pragma once
// Scene and template files, template copies and the state dump. Format:
//   scene file:    {"objects": [node, ...]}
//   template file: node
//   node: {"name", "tag", "active", "position": [x,y,z], "rotation": degrees, "scale": [x,y,z],
//          "components": [{"type": "Name", "enabled": true, <declared fields>}], "children": [node, ...]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/Fields.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

struct LoadResult {
    std::vector<std::unique_ptr<GameObject>> roots;  // built outside any scene
    std::string error;                               // "file: /json/pointer: message" when it failed
    bool ok() const { return error.empty(); }
};

class SceneSerializer {
public:
    // "/"-prefixed references resolve in `outerScenes`, or in every loaded scene when none are given.
    static LoadResult LoadScene(const std::string& text, const std::string& fileName,
                                std::optional<std::vector<Scene*>> outerScenes = std::nullopt);
    static LoadResult LoadTemplate(const std::string& text, const std::string& fileName);
    // A deep copy of an object tree, references inside it pointing into the copy.
    static std::unique_ptr<GameObject> Copy(const GameObject& original);
    // Every object of every loaded scene with its transform and declared fields.
    static Json Dump();
    static Json SaveComponent(Component& c, RefContext& refs);
};

// Copies a template or a live object into the active scene (or under a parent) and wakes the copy.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);
void Destroy(GameObject* object);

}  // namespace Engine
