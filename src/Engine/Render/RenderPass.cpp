#include "Engine/Render/RenderPass.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GeometryBatch.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/MaskedDraw.h"
#include "Engine/Render/Occlusion.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RotatedCopies.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/World.h"

namespace Engine {
namespace {
// Kept between frames so that the lists keep their capacity.
struct Collected {
    std::vector<DrawItem> items, masks;
    std::vector<Bounds2D> itemBounds, maskBounds;
};

struct Scratch {
    std::vector<int> visible, visibleMasks, run;
    Occlusion occlusion;
};

Collected& Items() {
    static Collected c;
    return c;
}

Scratch& Work() {
    static Scratch s;
    return s;
}

void Walk(GameObject* o, Collected& c, uint64_t& order) {
    // An inactive object ends the walk for its whole subtree.
    if (!o->activeInHierarchy()) return;
    for (const auto& component : o->components()) {
        if (auto* r = dynamic_cast<Renderer*>(component.get())) {
            if (!r->enabled()) continue;
            size_t before = c.items.size();
            r->Submit(c.items);
            // One number per renderer, shared by all items it submitted. Parents are numbered
            // before their children, so at equal sorting order and depth a child is drawn over its
            // parent.
            const uint64_t at = order++;
            for (size_t i = before; i < c.items.size(); ++i)
                c.items[i].hierarchyOrder = at;
        } else if (auto* m = dynamic_cast<SpriteMask*>(component.get())) {
            if (m->enabled()) m->SubmitMask(c.masks);
        }
    }
    for (const auto& child : o->children())
        Walk(child.get(), c, order);
}

void Collect() {
    Collected& c = Items();
    c.items.clear();
    c.masks.clear();
    uint64_t order = 0;
    for (Scene* scene : World::Get().loadedScenes())
        for (const auto& root : scene->roots())
            Walk(root.get(), c, order);
    // Bounds are worked out once here and run parallel to the items, so several cameras can test
    // them without going through the vertices again.
    c.itemBounds.resize(c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i)
        c.itemBounds[i] = Bounds2D::Of(c.items[i].vertices);
    c.maskBounds.resize(c.masks.size());
    for (size_t i = 0; i < c.masks.size(); ++i)
        c.maskBounds[i] = Bounds2D::Of(c.masks[i].vertices);
}

GeometryBatch& Batch() {
    static GeometryBatch batch;  // keeps its buffers between frames
    return batch;
}

// One camera's drawing onto one target.
class CameraDraw {
public:
    CameraDraw(const Camera& camera, SDL_Texture* target, int width, int height)
        : camera_(camera), target_(target), width_(width), height_(height) {}

    void Run() {
        Rect r = camera_.PixelRectOn(width_, height_);
        viewport_ = {static_cast<int>(r.x), height_ - static_cast<int>(r.y + r.height),
                     static_cast<int>(r.width), static_cast<int>(r.height)};
        if (viewport_.w < 1 || viewport_.h < 1) return;
        toPixels_ = camera_.WorldToTargetPixels(width_, height_);
        Graphics::UseTarget(target_);
        SDL_RenderSetClipRect(Graphics::renderer(), &viewport_);
        Select();
        Occlusion& occlusion = Work().occlusion;
        occlusion.Find(Items().items, Items().itemBounds, Work().visible, toPixels_, viewport_);
        if (camera_.clearFlags == CameraClearFlags::SolidColor && !occlusion.clipCovered())
            Graphics::Fill(viewport_.x, viewport_.y, viewport_.w, viewport_.h, camera_.backgroundColor);
        DrawSorted();
    }

private:
    // What lies between the clip planes and inside the view, sorted into drawing order.
    void Select() {
        Affine2D toWorld = toPixels_.Inverse();
        // The box around the four viewport corners in world space. For a rotated camera it is
        // larger than the real view, so a few unseen items may pass, but nothing visible inside
        // the corners is lost.
        Bounds2D view;
        for (auto [x, y] : {std::pair{viewport_.x, viewport_.y},
                            {viewport_.x + viewport_.w, viewport_.y},
                            {viewport_.x, viewport_.y + viewport_.h},
                            {viewport_.x + viewport_.w, viewport_.y + viewport_.h}})
            view.Add(toWorld.Apply({static_cast<float>(x), static_cast<float>(y)}));
        const float cameraZ = camera_.transform()->position().z;
        auto inView = [&](const DrawItem& item, const Bounds2D& b) {
            float d = item.z - cameraZ;
            return d >= camera_.nearClipPlane && d <= camera_.farClipPlane && b.Overlaps(view);
        };
        const Collected& c = Items();
        Scratch& s = Work();
        s.visible.clear();
        for (size_t i = 0; i < c.items.size(); ++i)
            if (inView(c.items[i], c.itemBounds[i])) s.visible.push_back(static_cast<int>(i));
        // Sorting order comes first, so order 1 covers order 0 at any depth; within one order, z 5
        // is drawn before z 2. Items of one renderer compare equal, and the stable sort keeps them
        // as submitted.
        std::stable_sort(s.visible.begin(), s.visible.end(), [&](int ia, int ib) {
            const DrawItem& a = c.items[ia];
            const DrawItem& b = c.items[ib];
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.z != b.z) return a.z > b.z;  // farther first
            return a.hierarchyOrder < b.hierarchyOrder;
        });
        s.visibleMasks.clear();
        for (size_t i = 0; i < c.masks.size(); ++i)
            if (inView(c.masks[i], c.maskBounds[i])) s.visibleMasks.push_back(static_cast<int>(i));
    }

    // Runs of items with the same mask interaction, in order: plain ones straight onto the target. What
    // is hidden is left out of its run; the runs stay as they were, so that blending stays the same.
    void DrawSorted() {
        const Collected& c = Items();
        const std::vector<int>& v = Work().visible;
        const std::vector<char>& hidden = Work().occlusion.hidden();
        std::vector<int>& run = Work().run;
        std::optional<MaskedDraw> masked;  // made for the first masked run, then shared by the others
        for (size_t start = 0; start < v.size();) {
            SpriteMaskInteraction mode = c.items[v[start]].mask;
            size_t end = start + 1;
            while (end < v.size() && c.items[v[end]].mask == mode)
                ++end;
            run.clear();
            for (size_t k = start; k < end; ++k)
                if (!hidden[k]) run.push_back(v[k]);
            start = end;
            if (run.empty()) continue;
            if (mode == SpriteMaskInteraction::None) {
                Batch().Draw(c.items, run.data(), run.size(), toPixels_, false);
            } else {
                if (!masked)
                    masked.emplace(Batch(), target_, width_, height_, viewport_, toPixels_, c.masks,
                                   Work().visibleMasks);
                masked->Draw(c.items, run.data(), run.size(),
                             mode == SpriteMaskInteraction::VisibleInsideMask);
            }
        }
    }

    const Camera& camera_;
    SDL_Texture* target_;
    int width_, height_;
    SDL_Rect viewport_{};
    Affine2D toPixels_;
};

// A screen camera clears the whole screen with its colour anyway, so a black fill first is wasted.
bool ClearedWhole(int width, int height) {
    // One camera has to cover everything by itself: two that each clear half the screen still get
    // the black fill. The rounding matches CameraDraw::Run, so both judge the same pixels.
    for (Camera* camera : Camera::allCameras()) {
        if (camera->targetTexture || camera->clearFlags != CameraClearFlags::SolidColor) continue;
        const Rect r = camera->PixelRectOn(width, height);
        const int x = static_cast<int>(r.x), y = height - static_cast<int>(r.y + r.height);
        if (x <= 0 && y <= 0 && x + static_cast<int>(r.width) >= width &&
            y + static_cast<int>(r.height) >= height)
            return true;
    }
    return false;
}

template <class F>
void Guarded(const char* what, F&& f) {
    // Exceptions stop here and are logged, so a failed render ends that pass but not the caller's
    // frame loop.
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(Str(what, ": ", e.what()));
    } catch (...) {
        Debug::LogError(Str(what, ": unknown failure"));
    }
}
}  // namespace

void RenderPass::RenderAll() {
    if (!Graphics::ready()) return;
    Guarded("render pass", [] {
        SizedCopies::NextFrame();
        RotatedCopies::NextFrame();
        Collect();
        SDL_Texture* screen = Graphics::screenTarget();
        Graphics::UseTarget(screen);
        if (!ClearedWhole(Graphics::width(), Graphics::height()))  // black where no camera draws
            Graphics::Fill(0, 0, Graphics::width(), Graphics::height(), Color::black());
        for (Camera* camera : Camera::allCameras())
            if (!camera->targetTexture)
                CameraDraw(*camera, screen, Graphics::width(), Graphics::height()).Run();
        Graphics::Present();
    });
}

void RenderPass::RenderCamera(Camera& camera) {
    if (!Graphics::ready()) {
        Debug::LogWarning(Str("Camera '", camera.name(), "': Render before graphics started; nothing drawn"));
        return;
    }
    RenderTexture* texture = camera.targetTexture;
    if (!texture) return;
    Guarded("camera render", [&] {
        SDL_Texture* target = texture->target();
        if (!target) return;
        // The scene may have changed since the last pass, so the lists are gathered anew for each
        // call.
        Collect();
        CameraDraw(camera, target, texture->width(), texture->height()).Run();
        // Puts the screen back in use, so that later drawing doesn't land in the camera's texture.
        Graphics::UseTarget(Graphics::screenTarget());
    });
}

}  // namespace Engine
