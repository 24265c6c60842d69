#pragma once
// Scene and template files, template copies and the state dump. Format:
//   scene file:    {"objects": [node, ...]}     (Scenes/NAME.scene)
//   template file: node                         (PATH.prefab)
//   node: {"name", "tag", "active", "position": [x,y,z], "rotation": degrees, "scale": [x,y(,z)],
//          "components": [{"type": "Name", "enabled": true, <declared fields>}], "children": [node, ...]}
// Absent keys keep the defaults (active, scale 1, tag "Untagged"). Objects nest at most 64 levels deep
// (roots are level 1); a deeper file fails to load with that error.
//
// Field values: numbers, true/false, texts, [x, y] / [x, y, z], colours [r, g, b, a] (0..1) or "#RRGGBB[AA]",
// curves as key lists [[time, value, inTangent, outTangent], ...] (tangents optional), lists, enumerations as
// their numbers; object and component references as object paths relative to the file's roots
// ("Salon/Table"), or "/Path" for an object of an already loaded scene, the field's type picking the
// component; sprites, clips, fonts and other assets as resource paths; null for none.
//
// Errors name the file and the JSON pointer ("Scenes/Game.scene: /objects/0/components/1/m_speed: expected a
// number, got string") and the load fails whole, leaving the current scene in place. Unknown keys and fields
// are warnings; an unresolvable path leaves the field empty with a warning.
//
// Copies (Instantiate) go through the same field declarations with exact pointers instead of paths:
// references inside the original point into the copy, references outside stay, assets are shared. The copy is
// named "Name(Clone)" and wakes after it is placed.
//
// State dump: {"frame", "time", "scenes": [{"name", "buildIndex", "objects": [{"path", "tag", "activeSelf",
// "activeInHierarchy", "localPosition", "position", "localRotation", "rotation", "localScale", "lossyScale",
// "components": [{"type", "enabled", fields...}]}]}]}; objects in hierarchy order, references as "/Path",
// fields bound with kSecret as "(hidden)" (a copy keeps their values).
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
