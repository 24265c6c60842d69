/*
 * Lays out the pictures found under the Resources folder in a grid, one cell each with its path
 * beneath, and renders the grid off screen into a PNG. The listing fixes the image size, so it
 * comes first, then headless graphics, then a world holding an orthographic camera, sprites and
 * labels. World units map to pixels through kPixelsPerUnit, and rows run downward from y = 0. The
 * world is reset before and after drawing, so whatever it held is dropped.
 */
#include <algorithm>
#include <cmath>

#include "ArtSheet.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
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

namespace {
constexpr int kColumns = 14;
constexpr float kPixelsPerUnit = 128;  // of the sheet
constexpr float kCellWidth = 1.0f, kCellHeight = 1.3f, kPicture = 0.8f;

void Label(const std::string& text, Vector3 at) {
    GameObject* o = GameObject::Create("label");
    o->transform()->SetLocalPosition(at);
    TextMesh* t = o->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 24;
    t->characterSize = 0.04f;
    t->anchor = TextAnchor::UpperCenter;
    t->alignment = TextAlignment::Center;
    t->color = Color(0.29f, 0.2f, 0.15f, 1);
}
}  // namespace

bool WriteContactSheet(const std::string& outFile) {
    std::vector<std::string> paths = Resources::ListFolder("", Sprite::kExtensions);
    if (paths.empty()) {
        Debug::LogError("contact sheet: no pictures under the Resources folder");
        return false;
    }
    // Rounds up, so a part-filled last row still gets its height: 15 pictures give (15 + 13) / 14
    // = 2 rows.
    int rows = static_cast<int>((paths.size() + kColumns - 1) / kColumns);
    int width = static_cast<int>(kColumns * kCellWidth * kPixelsPerUnit);
    int height = static_cast<int>(rows * kCellHeight * kPixelsPerUnit);
    if (!Graphics::InitHeadless(width, height)) return false;

    World::Reset();
    GameObject* cameraObject = GameObject::Create("camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    // Half the sheet's height: together with the centre position below, the view covers the whole
    // grid, whose cells lie at x from 0 up and y from 0 down.
    camera->orthographicSize = rows * kCellHeight / 2;
    camera->backgroundColor = Color(1.0f, 0.96f, 0.88f, 1);
    cameraObject->transform()->SetLocalPosition({kColumns * kCellWidth / 2, -rows * kCellHeight / 2, -10});

    for (size_t i = 0; i < paths.size(); ++i) {
        float cx = (static_cast<float>(i % kColumns) + 0.5f) * kCellWidth;
        float top = -static_cast<float>(i / kColumns) * kCellHeight;
        Sprite* sprite = Resources::Load<Sprite>(paths[i]);
        // A picture that fails to load leaves its cell empty but keeps its label, so the gap can
        // be traced.
        if (sprite) {
            Vector2 size = sprite->size();
            // Scales the longer side to 0.8 units, so 2 x 1 becomes 0.8 x 0.4; the tiny floor
            // prevents division by zero.
            float fit = kPicture / std::max({size.x, size.y, 1e-4f});
            // The pivot decides where the sprite sits; put the picture's centre in the cell's centre.
            Vector2 pivot = sprite->pivot();
            Vector3 at{cx + (pivot.x - 0.5f) * size.x * fit, top - 0.45f + (pivot.y - 0.5f) * size.y * fit,
                       0};
            GameObject* o = GameObject::Create(paths[i]);
            o->transform()->SetLocalPosition(at);
            o->transform()->SetLocalScale({fit, fit, 1});
            o->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
        size_t slash = paths[i].rfind('/');
        std::string label = slash == std::string::npos
                                ? paths[i]
                                : paths[i].substr(0, slash + 1) + "\n" + paths[i].substr(slash + 1);
        Label(label, {cx, top - 0.9f, 0});
    }
    RenderPass::RenderAll();
    bool ok = Graphics::SavePNG(outFile);
    World::Reset();
    Graphics::Shutdown();
    if (ok) Debug::Log(Str("contact sheet: ", paths.size(), " sprites in ", outFile));
    return ok;
}

}  // namespace ArtSheet
