/*
 * Draws a sheet of twenty labelled animals without a window and saves it as a PNG.
 * WriteAnimalPreview opens headless graphics, gives each animal a root object in its grid cell,
 * and lets Assemble hang sprites under that root from the layout and hairdo JSON. Everything is
 * drawn in one pass at the end, so the objects stay in the shared world until the picture is
 * saved. JSON and sprites come through Resources, whose root must be set beforehand. An animal
 * without a layout leaves its cell with only a label, and the sheet is still written if at least
 * one other was built.
 */
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "ArtSheet.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/TextMesh.h"

namespace ArtSheet {
using namespace Engine;
using Json = nlohmann::json;

namespace {
// Character ids 0..19 in order.
const char* const kAnimals[] = {"Cat",     "Cow",   "Deer",  "Dog",      "Elephant", "Horse", "Giraffe",
                                "Hare",    "Hippo", "Fox",   "Lamb",     "Monkey",   "Mouse", "Panda",
                                "Panther", "Pig",   "Puppy", "Squirrel", "Tiger",    "Wolf"};
// The product must not exceed the number of names above, because the drawing loop indexes them up
// to columns times rows.
constexpr int kColumns = 5, kRows = 4;
// Cell sizes are in world units; five columns and four rows at 240 pixels a unit give an image of
// 2040 by 1824.
constexpr float kCellWidth = 1.7f, kCellHeight = 1.9f, kPixelsPerUnit = 240;

// A missing file gives an empty result silently, since a hairdo is optional; text that is not a
// JSON object also logs a warning.
std::optional<Json> ReadJson(const std::string& path) {
    auto text = Resources::ReadText(path, {".json"});
    if (!text) return std::nullopt;
    // The false argument turns parse exceptions off, so bad text comes back as a discarded value.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning(Str("animal preview: ", path, " is not a JSON object"));
        return std::nullopt;
    }
    return j;
}

// Anything but an array starting with two numbers becomes the origin. Depth comes only from the
// argument; a third array element is ignored.
Vector3 Vec(const Json& j, float z = 0) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return {0, 0, z};
    return {j[0].get<float>(), j[1].get<float>(), z};
}

// Style indexes the folder table unchecked, so callers must keep it within 0..2. Style 1, color 3,
// shape 2 gives "Hair/SuperWave/S_3_2".
std::string HairPath(int style, int color, int shape) {
    static const char* folders[] = {"Hair/Direct/D_", "Hair/SuperWave/S_", "Hair/Wave/W_"};
    return Str(folders[style], color, "_", shape);
}

// Builds one animal from its layout and hairdo under `root`; answers false when the layout is missing.
bool Assemble(const std::string& name, Transform* root) {
    auto layout = ReadJson("Characters/" + name + "/Layout");
    if (!layout || !layout->contains("pieces") || !(*layout)["pieces"].is_array()) {
        Debug::LogWarning(Str("animal preview: no layout for ", name));
        return false;
    }
    // Pieces find their parent here by name, so a parent must be listed before its children; an
    // unknown name falls back to the root, and a repeated name replaces the earlier entry.
    std::map<std::string, Transform*> pieces;
    for (const Json& p : (*layout)["pieces"]) {
        if (!p.is_object()) continue;
        GameObject* o = GameObject::Create(p.value("name", "piece"));
        // The type is tested first because value() would throw on a parent that is present but
        // null.
        std::string parent =
            p.contains("parent") && p["parent"].is_string() ? p["parent"].get<std::string>() : "";
        o->transform()->SetParent(pieces.count(parent) ? pieces[parent] : root, false);
        o->transform()->SetLocalPosition(Vec(p.value("position", Json::array())));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::Load<Sprite>(p.value("sprite", ""));
        r->sortingOrder = p.value("sortingOrder", 0);
        // A hidden piece is still created and registered, so later pieces can attach to it.
        if (!p.value("active", true)) o->SetActive(false);
        pieces[o->name()] = o->transform();
    }
    auto hairdo = ReadJson("Characters/" + name + "/Hairdo");
    if (!hairdo || !hairdo->contains("strands") || !(*hairdo)["strands"].is_array()) return true;
    for (const Json& s : (*hairdo)["strands"]) {
        if (!s.is_object()) continue;
        std::string band = s.value("band", "middle");
        // Depth and sorting order are chosen as a pair; a band that is neither "front" nor "back"
        // counts as middle, with -0.15 and 20.
        float z = band == "front" ? -0.35f : band == "back" ? 0.2f : -0.15f;
        int order = band == "front" ? 25 : band == "back" ? 5 : 20;
        // The pivot carries position, rotation and width, its child the length. Width 0.5 and
        // length 2 thus scale the sprite to half as wide and twice as long, turned about the pivot
        // point.
        GameObject* pivot = GameObject::Create("pivot");
        pivot->transform()->SetParent(root, false);
        pivot->transform()->SetLocalPosition(Vec(s.value("pivot", Json::array()), z));
        pivot->transform()->SetLocalAngle(s.value("rotation", 0.0f));
        pivot->transform()->SetLocalScale({s.value("width", 1.0f), 1, 1});
        GameObject* strand = GameObject::Create("strand");
        strand->transform()->SetParent(pivot->transform(), false);
        strand->transform()->SetLocalScale({1, s.value("length", 1.0f), 1});
        auto* r = strand->AddComponent<SpriteRenderer>();
        r->sprite = Resources::Load<Sprite>(HairPath(std::clamp(s.value("style", 0), 0, 2),
                                                     std::clamp(s.value("color", 0), 0, 7),
                                                     std::clamp(s.value("shape", 0), 0, 2)));
        r->sortingOrder = order;
    }
    return true;
}
}  // namespace

// Answers false when graphics cannot start, no animal could be built, or the PNG cannot be saved.
bool WriteAnimalPreview(const std::string& outFile) {
    int width = static_cast<int>(kColumns * kCellWidth * kPixelsPerUnit);
    int height = static_cast<int>(kRows * kCellHeight * kPixelsPerUnit);
    if (!Graphics::InitHeadless(width, height)) return false;
    World::Reset();
    GameObject* cameraObject = GameObject::Create("camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    // This is half the visible height: 3.8 units, so the four rows fill the image exactly.
    camera->orthographicSize = kRows * kCellHeight / 2;
    camera->backgroundColor = Color(1.0f, 0.96f, 0.88f, 1);
    cameraObject->transform()->SetLocalPosition({kColumns * kCellWidth / 2, -kRows * kCellHeight / 2, -10});

    int built = 0;
    for (int id = 0; id < kColumns * kRows; ++id) {
        float cx = (static_cast<float>(id % kColumns) + 0.5f) * kCellWidth;
        // Rows run downwards from zero, and 0.35 units stay free under the feet for the label. Id
        // 7 is in column 2, row 1, so its root lies at x 4.25, y -3.45.
        float bottom = -static_cast<float>(id / kColumns + 1) * kCellHeight + 0.35f;
        GameObject* root = GameObject::Create(kAnimals[id]);
        root->transform()->SetLocalPosition({cx, bottom, 0});
        // The bool adds one for each animal built.
        built += Assemble(kAnimals[id], root->transform());
        GameObject* label = GameObject::Create("label");
        label->transform()->SetLocalPosition({cx, bottom - 0.05f, 0});
        TextMesh* t = label->AddComponent<TextMesh>();
        t->text = Str(id, " ", kAnimals[id]);
        t->fontSize = 40;
        t->characterSize = 0.04f;
        t->anchor = TextAnchor::UpperCenter;
        t->alignment = TextAlignment::Center;
        t->color = Color(0.29f, 0.2f, 0.15f, 1);
    }
    RenderPass::RenderAll();
    bool ok = built > 0 && Graphics::SavePNG(outFile);
    // The world is emptied while graphics are still up, and both steps run even when saving
    // failed.
    World::Reset();
    Graphics::Shutdown();
    if (ok) Debug::Log(Str("animal preview: ", built, " animals in ", outFile));
    return ok;
}

}  // namespace ArtSheet
