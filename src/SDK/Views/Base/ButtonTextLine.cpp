/*
 * Fits a text link to its caption: the measured width becomes the width of the tap area and
 * underline, and the anchor decides how far both shift sideways. SetLanguage refits them after a
 * text change and keeps their heights, while Layout sets anchor, font size and heights as well.
 */
#include "SDK/Views/Base/ButtonTextLine.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

Engine::Routine ButtonTextLine::IEClick() {
    co_await AButton::IEClick();
}

float ButtonTextLine::CaptionWidth() const {
    if (!mh_text) return 0;
    IMirtViews* root = MirtViews::This();
    return root ? root->GetWidthTextMesh(mh_text) : mh_text->Width();
}

float ButtonTextLine::AnchorOffset(float width) const {
    if (!mh_text) return 0;
    // A left-anchored caption begins at the object, so a width of 0.6 puts its middle at 0.3;
    // right-anchored gives -0.3.
    if (mh_text->anchor == Engine::TextAnchor::MiddleLeft) return width / 2;
    if (mh_text->anchor == Engine::TextAnchor::MiddleRight) return -width / 2;
    return 0;
}

void ButtonTextLine::SetLanguage(const std::string& textLocale) {
    AButton::SetLanguage(textLocale);
    // Measured after the base has set the text, so the width is that of the new caption.
    const float w = CaptionWidth();
    const float a = AnchorOffset(w);
    if (mh_boxCollider) {
        mh_boxCollider->size = {w, mh_boxCollider->size.y};
        mh_boxCollider->offset = {a, 0};
    }
    if (mh_spRen) {
        Engine::Transform* line = mh_spRen->transform();
        Engine::Vector3 p = line->localPosition();
        line->SetLocalPosition({a, p.y, p.z});
        mh_spRen->size = {w, mh_spRen->size.y};
    }
}

float ButtonTextLine::Layout(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY) {
    // Set before measuring, since the width and offset below depend on them.
    if (mh_text) {
        mh_text->anchor = eAnchor;
        mh_text->fontSize = fontSize;
    }
    const float w = CaptionWidth();
    const float a = AnchorOffset(w);
    if (mh_boxCollider) {
        mh_boxCollider->size = {w, colliderSizeY};
        mh_boxCollider->offset = {a, 0};
    }
    if (mh_spRen) {
        Engine::Transform* line = mh_spRen->transform();
        // A height of 0.2 puts the line at y -0.1, the tap area's lower edge, with thickness 0.02.
        line->SetLocalPosition({a, colliderSizeY * -0.5f, line->localPosition().z});
        if (IViewResources* resources = ViewResources::This())
            mh_spRen->sprite = resources->rect_180_angle_0_pivol_center();
        mh_spRen->size = {w, colliderSizeY / 10};
    }
    return w;
}

void ButtonTextLine::SetPortrait(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY) {
    Layout(eAnchor, fontSize, colliderSizeY);
}

float ButtonTextLine::SetLandscape(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY) {
    return Layout(eAnchor, fontSize, colliderSizeY) / 2;
}

}  // namespace Mirt::SDK::UI
