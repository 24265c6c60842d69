/*
 * Cuts the views' sprites from bound textures by walking a fixed table of recipes. SetPortrait and
 * SetLandscape both go through Build, which picks one of two scales per recipe and stores each
 * result in the field the recipe names. Init is separate from this: it publishes the instance and
 * its role pointers but builds no sprite, so one of the two orientation calls has to follow before
 * the sprite fields are filled.
 */
#include "SDK/Views/ViewResources.h"

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"

namespace Mirt::SDK::UI {
using Engine::Sprite;
using Engine::Texture2D;
using Engine::Vector2;

namespace {
// One sprite of the store: where it goes, what it is cut from and how.
struct SpriteRecipe {
    // Pointers to members, so one constant table can name the fields of whichever instance Build
    // runs on.
    Sprite* ViewResources::*sprite;
    Texture2D* ViewResources::*texture;
    Vector2 pivot;
    ViewResources::Border border;
    // A larger value makes a smaller sprite: 700 pixels at 1400 are 0.5 units, at 750 about 0.93.
    float ppuPortrait, ppuLandscape;
};

constexpr ViewResources::Border kNone{0, 0, 0, 0};
// Keeps the rounded corners unstretched when the panels are sized.
constexpr ViewResources::Border kPanel{60, 60, 60, 60};
// Pivots are fractions of the sprite's size with y going up, so 1 is the top edge and 0 the
// bottom.
constexpr Vector2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kBottom{0.5f, 0};

using V = ViewResources;
// Sprite, texture, pivot, border, pixels per unit in portrait and in landscape.
const SpriteRecipe kRecipes[] = {
    {&V::m_closed_bg, &V::mr_closed_bg, kMid, kNone, 1400, 750},
    {&V::m_closed_icon, &V::mr_closed_icon, kMid, kNone, 1400, 750},
    {&V::m_closed_full, &V::mr_closed_full, kMid, kNone, 1400, 750},
    {&V::m_rect_180_angle_0_pivol_center, &V::mr_rect_180_angle_0_texture, kMid, kPanel, 600, 600},
    {&V::m_rect_180_angle_0_pivol_topLeft, &V::mr_rect_180_angle_0_texture, kTopLeft, kPanel, 180, 180},
    {&V::m_rect_180_angle_0_pivol_topCenter, &V::mr_rect_180_angle_0_texture, kTop, kPanel, 600, 600},
    {&V::m_rect_180_angle_0_pivol_bottonCenter, &V::mr_rect_180_angle_0_texture, kBottom, kPanel, 600, 600},
    {&V::m_rect_180_angle_34_pivol_center, &V::mr_rect_180_angle_34_texture, kMid, kPanel, 600, 600},
    {&V::m_switchBg, &V::mr_switchBg, kMid, kNone, 500, 540},
    {&V::m_switchPoint, &V::mr_switchPoint, kMid, kNone, 1100, 1200},
    {&V::m_music, &V::mr_music, kMid, kNone, 400, 440},
    {&V::m_sound, &V::mr_sound, kMid, kNone, 400, 440},
    {&V::m_isPayedGame, &V::mr_isPayedGame, kMid, kNone, 500, 400},
    {&V::m_isBestGame, &V::mr_isBestGame, kMid, kNone, 500, 400},
};
}  // namespace

Sprite* ViewResources::CreateSprite(Texture2D* textureOR, Vector2 pivol) {
    return CreateSprite(textureOR, pivol, kNone);
}

Sprite* ViewResources::CreateSprite(Texture2D* textureOR, Vector2 pivol, float pixelPerUnit) {
    return CreateSprite(textureOR, pivol, kNone, pixelPerUnit);
}

Sprite* ViewResources::CreateSprite(Texture2D* textureOR, Vector2 pivol, Border border) {
    if (!textureOR) return nullptr;
    // The null check above has to come first, because the scale is read from the texture.
    return CreateSprite(textureOR, pivol, border, static_cast<float>(textureOR->height()));
}

Sprite* ViewResources::CreateSprite(Texture2D* textureOR, Vector2 pivol, Border border, float pixelPerUnit) {
    // Art that has not arrived yet leaves its sprite empty; the views skip empty sprites.
    if (!textureOR) return nullptr;
    Engine::Rect whole{0, 0, static_cast<float>(textureOR->width()), static_cast<float>(textureOR->height())};
    return Sprite::Create(textureOR, whole, pivol, pixelPerUnit, border);
}

// Binds textures only; the sprites are derived from them in Build.
void ViewResources::Bind(Engine::Fields& f) {
    f("mr_closed_bg", mr_closed_bg);
    f("mr_closed_icon", mr_closed_icon);
    f("mr_closed_full", mr_closed_full);
    f("mr_rect_180_angle_0_texture", mr_rect_180_angle_0_texture);
    f("mr_rect_180_angle_34_texture", mr_rect_180_angle_34_texture);
    f("mr_switchBg", mr_switchBg);
    f("mr_switchPoint", mr_switchPoint);
    f("mr_music", mr_music);
    f("mr_sound", mr_sound);
    f("mr_isPayedGame", mr_isPayedGame);
    f("mr_isBestGame", mr_isBestGame);
    f("mr_bannerInstall", mr_bannerInstall);
    f("mr_vuviZaz", mr_vuviZaz);
    f("mr_interStar", mr_interStar);
    f("mr_interInstallPortrait", mr_interInstallPortrait);
    f("mr_gameTopBg", mr_gameTopBg);
    f("mr_gameTopFon", mr_gameTopFon);
    f("mr_butYellow", mr_butYellow);
    f("mr_butPink", mr_butPink);
    f("mr_butGreen", mr_butGreen);
    f("mr_butClosed", mr_butClosed);
}

// The role pointers all lead to this same object, each seen through another base. A second
// instance returns early and keeps its own role pointers null.
void ViewResources::Init() {
    if (mi_this) return;
    mi_this = this;
    mi_vuviZaz = this;
    mi_settings = this;
    mi_parentControl = this;
    mi_gameList = this;
}

void ViewResources::SetPortrait() {
    Build(true);
}

void ViewResources::SetLandscape() {
    Build(false);
}

// Overwrites each sprite field named in the table. A view holding a sprite pointer from before
// keeps the old one, so it has to ask again after an orientation change. A null texture sets its
// sprite field to null.
void ViewResources::Build(bool isPortrait) {
    for (const SpriteRecipe& r : kRecipes)
        this->*r.sprite =
            CreateSprite(this->*r.texture, r.pivot, r.border, isPortrait ? r.ppuPortrait : r.ppuLandscape);
}

}  // namespace Mirt::SDK::UI
