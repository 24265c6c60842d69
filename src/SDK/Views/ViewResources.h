/*
 * Exposes one component's textures and sprites through narrow read-only interfaces. A caller
 * starts at ViewResources::This(), takes a role interface from IViewResources and calls its
 * getters, which return the stored pointers without building or checking anything. Init has to
 * come first, since it sets This() and the role pointers. The sprite getters return null until
 * SetPortrait or SetLandscape has run, while the texture getters depend only on the bound fields.
 */
#pragma once
// The SDK views' sprite store. Textures are set in the template; the sprites made from them are rebuilt on
// every change of orientation class, because their pixels per unit depend on it. Views reach the store
// through one role interface each.
#include <array>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
// Forward declarations are enough, as this header only handles pointers to these types.
class Sprite;
class Texture2D;
}  // namespace Engine

namespace Mirt::SDK::UI {

// Hands out textures only, so its results stay the same when the sprites are rebuilt.
class IViewResources_VuviZaz {
public:
    // Virtual, as in the other interfaces, so that deleting through an interface pointer destroys
    // the whole object.
    virtual ~IViewResources_VuviZaz() = default;
    virtual Engine::Texture2D* bannerInstall() const = 0;
    virtual Engine::Texture2D* vuviZaz() const = 0;
    virtual Engine::Texture2D* interStar() const = 0;
    virtual Engine::Texture2D* interInstallPortrait() const = 0;
    virtual Engine::Texture2D* gameTopBg() const = 0;
    virtual Engine::Texture2D* gameTopFon() const = 0;
};

// Hands out sprites that are replaced on each orientation call, so a view should fetch them again
// in its own layout step instead of keeping them.
class IViewResources_Settings {
public:
    virtual ~IViewResources_Settings() = default;
    virtual Engine::Sprite* switchBg() const = 0;
    virtual Engine::Sprite* switchPoint() const = 0;
    virtual Engine::Sprite* music() const = 0;
    virtual Engine::Sprite* sound() const = 0;
};

// Like the first role, textures only. A view that needs a sprite from one can cut it with
// ViewResources::CreateSprite, choosing its own pivot and scale.
class IViewResources_ParentControl {
public:
    virtual ~IViewResources_ParentControl() = default;
    virtual Engine::Texture2D* butYellow() const = 0;
    virtual Engine::Texture2D* butPink() const = 0;
    virtual Engine::Texture2D* butGreen() const = 0;
    virtual Engine::Texture2D* butClosed() const = 0;
};

// These two sprites are larger in landscape than in portrait: 200 pixels are 0.4 units at 500
// pixels per unit and 0.5 units at 400.
class IViewResources_GameList {
public:
    virtual ~IViewResources_GameList() = default;
    virtual Engine::Sprite* isPayedGame() const = 0;
    virtual Engine::Sprite* isBestGame() const = 0;
};

// The entry point: it leads to the four roles and holds the close and panel sprites that belong to
// none of them. The role getters return null until Init has run.
class IViewResources {
public:
    virtual ~IViewResources() = default;
    virtual IViewResources_VuviZaz* iVuviZaz() const = 0;
    virtual IViewResources_Settings* iSettings() const = 0;
    virtual IViewResources_GameList* iGameList() const = 0;
    virtual IViewResources_ParentControl* iParentControl() const = 0;
    virtual Engine::Sprite* closed_bg() const = 0;
    virtual Engine::Sprite* closed_icon() const = 0;
    virtual Engine::Sprite* closed_full() const = 0;
    // The four angle_0 sprites share one texture and differ in pivot, so a panel can grow from its
    // centre, its top-left corner or the middle of its top or bottom edge.
    virtual Engine::Sprite* rect_180_angle_0_pivol_center() const = 0;
    // Built at 180 pixels per unit where the others use 600, so its 60 pixel border is about 0.33
    // units wide instead of 0.1.
    virtual Engine::Sprite* rect_180_angle_0_pivol_topLeft() const = 0;
    virtual Engine::Sprite* rect_180_angle_0_pivol_topCenter() const = 0;
    virtual Engine::Sprite* rect_180_angle_0_pivol_bottonCenter() const = 0;
    virtual Engine::Sprite* rect_180_angle_34_pivol_center() const = 0;
    // The source texture of the sprite above, for callers that need the texture itself. It is
    // available even before the sprites are built.
    virtual Engine::Texture2D* rect_180_angle_34_texture() const = 0;
};

// One object plays all the roles, so the interfaces share its fields and no data is copied between
// them.
class ViewResources : public Engine::Component,
                      public IViewResources,
                      public IViewResources_VuviZaz,
                      public IViewResources_Settings,
                      public IViewResources_ParentControl,
                      public IViewResources_GameList {
    COMPONENT_TYPE(ViewResources)
public:
    // Nine-slice border in texture pixels: left, bottom, right, top.
    using Border = std::array<float, 4>;

    // Null until the first Init, so callers have to check it. Being static inline, it is defined
    // here and needs no definition in a source file.
    static inline IViewResources* mi_this = nullptr;
    static IViewResources* This() { return mi_this; }

    // Sprites over the whole texture; null for a null texture. Without a pixels-per-unit value the sprite
    // is one world unit tall.
    static Engine::Sprite* CreateSprite(Engine::Texture2D* textureOR, Engine::Vector2 pivol);
    // The third argument's type picks the overload: a number sets the scale and leaves the sprite
    // without a border, while a Border keeps the default scale. A 512 pixel high texture at 256
    // pixels per unit becomes 2 units tall.
    static Engine::Sprite* CreateSprite(Engine::Texture2D* textureOR, Engine::Vector2 pivol,
                                        float pixelPerUnit);
    static Engine::Sprite* CreateSprite(Engine::Texture2D* textureOR, Engine::Vector2 pivol, Border border);
    // The other overloads end up here, so pivot, border and scale are applied in one place.
    static Engine::Sprite* CreateSprite(Engine::Texture2D* textureOR, Engine::Vector2 pivol, Border border,
                                        float pixelPerUnit);

    // Set by Init to this same object; they own nothing and must not be deleted.
    IViewResources_VuviZaz* mi_vuviZaz = nullptr;
    IViewResources_Settings* mi_settings = nullptr;
    IViewResources_ParentControl* mi_parentControl = nullptr;
    IViewResources_GameList* mi_gameList = nullptr;

    // Scene values.
    Engine::Texture2D* mr_closed_bg = nullptr;
    Engine::Texture2D* mr_closed_icon = nullptr;
    Engine::Texture2D* mr_closed_full = nullptr;
    // Source of four sprites, so a change of this texture alters all of them at the next rebuild.
    Engine::Texture2D* mr_rect_180_angle_0_texture = nullptr;
    // Used twice: cut into a sprite and also handed out unchanged.
    Engine::Texture2D* mr_rect_180_angle_34_texture = nullptr;
    Engine::Texture2D* mr_switchBg = nullptr;
    Engine::Texture2D* mr_switchPoint = nullptr;
    Engine::Texture2D* mr_music = nullptr;
    Engine::Texture2D* mr_sound = nullptr;
    Engine::Texture2D* mr_isPayedGame = nullptr;
    Engine::Texture2D* mr_isBestGame = nullptr;
    // From here on the textures are handed out as they are; Build makes no sprite from them.
    Engine::Texture2D* mr_bannerInstall = nullptr;
    Engine::Texture2D* mr_vuviZaz = nullptr;
    Engine::Texture2D* mr_interStar = nullptr;
    Engine::Texture2D* mr_interInstallPortrait = nullptr;
    Engine::Texture2D* mr_gameTopBg = nullptr;
    Engine::Texture2D* mr_gameTopFon = nullptr;
    Engine::Texture2D* mr_butYellow = nullptr;
    Engine::Texture2D* mr_butPink = nullptr;
    Engine::Texture2D* mr_butGreen = nullptr;
    Engine::Texture2D* mr_butClosed = nullptr;

    // Built on each orientation change.
    Engine::Sprite* m_closed_bg = nullptr;
    // Each sprite is null while its texture is null, even after a rebuild, so users have to allow
    // for that.
    Engine::Sprite* m_closed_icon = nullptr;
    Engine::Sprite* m_closed_full = nullptr;
    Engine::Sprite* m_rect_180_angle_0_pivol_center = nullptr;
    Engine::Sprite* m_rect_180_angle_0_pivol_topLeft = nullptr;
    Engine::Sprite* m_rect_180_angle_0_pivol_topCenter = nullptr;
    Engine::Sprite* m_rect_180_angle_0_pivol_bottonCenter = nullptr;
    Engine::Sprite* m_rect_180_angle_34_pivol_center = nullptr;
    Engine::Sprite* m_switchBg = nullptr;
    Engine::Sprite* m_switchPoint = nullptr;
    Engine::Sprite* m_music = nullptr;
    Engine::Sprite* m_sound = nullptr;
    Engine::Sprite* m_isPayedGame = nullptr;
    Engine::Sprite* m_isBestGame = nullptr;

    void Bind(Engine::Fields& f) override;
    // Only the first call does anything.
    void Init();
    // Both rebuild all the sprites on each call, even when the orientation is the same as before.
    // That also picks up textures set since the last call.
    void SetPortrait();
    void SetLandscape();

    // IViewResources
    IViewResources_VuviZaz* iVuviZaz() const override { return mi_vuviZaz; }
    // Returns the stored role pointer instead of this, so it gives null before Init.
    IViewResources_Settings* iSettings() const override { return mi_settings; }
    IViewResources_GameList* iGameList() const override { return mi_gameList; }
    IViewResources_ParentControl* iParentControl() const override { return mi_parentControl; }
    Engine::Sprite* closed_bg() const override { return m_closed_bg; }
    Engine::Sprite* closed_icon() const override { return m_closed_icon; }
    Engine::Sprite* closed_full() const override { return m_closed_full; }
    Engine::Sprite* rect_180_angle_0_pivol_center() const override { return m_rect_180_angle_0_pivol_center; }
    Engine::Sprite* rect_180_angle_0_pivol_topLeft() const override {
        return m_rect_180_angle_0_pivol_topLeft;
    }
    Engine::Sprite* rect_180_angle_0_pivol_topCenter() const override {
        return m_rect_180_angle_0_pivol_topCenter;
    }
    Engine::Sprite* rect_180_angle_0_pivol_bottonCenter() const override {
        return m_rect_180_angle_0_pivol_bottonCenter;
    }
    Engine::Sprite* rect_180_angle_34_pivol_center() const override {
        return m_rect_180_angle_34_pivol_center;
    }
    Engine::Texture2D* rect_180_angle_34_texture() const override { return mr_rect_180_angle_34_texture; }

    // IViewResources_VuviZaz
    Engine::Texture2D* bannerInstall() const override { return mr_bannerInstall; }
    Engine::Texture2D* vuviZaz() const override { return mr_vuviZaz; }
    Engine::Texture2D* interStar() const override { return mr_interStar; }
    Engine::Texture2D* interInstallPortrait() const override { return mr_interInstallPortrait; }
    Engine::Texture2D* gameTopBg() const override { return mr_gameTopBg; }
    Engine::Texture2D* gameTopFon() const override { return mr_gameTopFon; }

    // IViewResources_Settings
    Engine::Sprite* switchBg() const override { return m_switchBg; }
    Engine::Sprite* switchPoint() const override { return m_switchPoint; }
    Engine::Sprite* music() const override { return m_music; }
    Engine::Sprite* sound() const override { return m_sound; }

    // IViewResources_ParentControl
    Engine::Texture2D* butYellow() const override { return mr_butYellow; }
    Engine::Texture2D* butPink() const override { return mr_butPink; }
    Engine::Texture2D* butGreen() const override { return mr_butGreen; }
    Engine::Texture2D* butClosed() const override { return mr_butClosed; }

    // IViewResources_GameList
    Engine::Sprite* isPayedGame() const override { return m_isPayedGame; }
    Engine::Sprite* isBestGame() const override { return m_isBestGame; }

private:
    // Shared by both orientation calls; the flag only chooses which pixels-per-unit value of each
    // recipe is used.
    void Build(bool isPortrait);
};

}  // namespace Mirt::SDK::UI
