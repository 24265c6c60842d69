#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/RectField.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {
// In the order they were enabled, which breaks ties of depth.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing for a camera that is not listed, so destruction after OnDisable is harmless.
void Forget(Camera* c) {
    std::erase(Enabled(), c);
}

// std::clamp would pass NaN through, so non-finite values become 0 first.
float Fraction(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Camera::~Camera() {
    // A camera destroyed while still enabled would otherwise leave a dangling pointer in the list.
    Forget(this);
}

void Camera::Bind(Fields& f) {
    f("orthographicSize", orthographicSize);
    f("depth", depth);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("rect", rect);
    // targetTexture is made by code at run time (there are no render texture files).
}

void Camera::OnEnable() {
    // A repeated enable neither lists the camera twice nor changes its place among equal depths.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, which leaves the enabling order intact and lets callers enable or disable
    // cameras while iterating.
    std::vector<Camera*> out = Enabled();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    std::vector<Camera*> all = allCameras();
    // The list is sorted, so among several tagged cameras the one of lowest depth wins.
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

float Camera::ViewSize() const {
    if (std::isfinite(orthographicSize) && orthographicSize > 0) return orthographicSize;
    WarnOnce("orthographicSize",
             Str("Camera '", name(), "': orthographicSize ", orthographicSize, " must be > 0; using 1"));
    return 1.0f;
}

Rect Camera::PixelRectOn(int targetWidth, int targetHeight) const {
    float x0 = Fraction(rect.x), y0 = Fraction(rect.y);
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap. On a target 101
    // pixels wide, the left half spans 0 to 51 and the right half 51 to 101. The max turns a
    // negative size into an empty viewport.
    float x1 = std::max(x0, Fraction(rect.x + rect.width)), y1 = std::max(y0, Fraction(rect.y + rect.height));
    float px0 = std::round(x0 * targetWidth), py0 = std::round(y0 * targetHeight);
    return {px0, py0, std::round(x1 * targetWidth) - px0, std::round(y1 * targetHeight) - py0};
}

Rect Camera::pixelRect() const {
    if (targetTexture) return PixelRectOn(targetTexture->width(), targetTexture->height());
    return PixelRectOn(Screen::width(), Screen::height());
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Affine2D Camera::WorldToTargetPixels(int targetWidth, int targetHeight) const {
    Rect r = PixelRectOn(targetWidth, targetHeight);
    // orthographicSize is half the visible height: size 1 in a 720-pixel viewport gives 360 pixels
    // per unit. The lower bound of one pixel keeps the scale above zero, so the matrix stays
    // invertible for an empty viewport.
    float pixelsPerUnit = std::max(r.height, 1.0f) / (2.0f * ViewSize());
    Vector3 at = transform()->position();
    // Moves the camera to the origin, then undoes its rotation; its scale is left out.
    Affine2D view = Affine2D::TRS({0, 0}, -transform()->angle(), {1, 1}) * Affine2D{1, 0, 0, 1, -at.x, -at.y};
    // Viewport centre, y growing downwards from the target's top edge.
    Affine2D toPixels{
        pixelsPerUnit, 0, 0, -pixelsPerUnit, r.x + r.width / 2, targetHeight - (r.y + r.height / 2)};
    return toPixels * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    int h = targetTexture ? targetTexture->height() : Screen::height();
    Vector2 p = WorldToTargetPixels(w, h).Apply(world);
    // The matrix measures y from the top, screen points from the bottom, hence the flip.
    // Coordinates refer to the whole target, not the viewport.
    return {p.x, h - p.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    int w = targetTexture ? targetTexture->width() : Screen::width();
    int h = targetTexture ? targetTexture->height() : Screen::height();
    // Flips y back before inverting, so this undoes WorldToScreenPoint.
    Vector2 p = WorldToTargetPixels(w, h).Inverse().Apply({screen.x, h - screen.y});
    return {p.x, p.y, transform()->position().z + screen.z};
}

bool Camera::Sees(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    Rect r = pixelRect();
    // Points exactly on a viewport edge or clip plane count as seen.
    return s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y && s.y <= r.y + r.height &&
           s.z >= nearClipPlane && s.z <= farClipPlane;
}

void Camera::Render() {
    if (!targetTexture) {
        Debug::LogWarning(Str("Camera '", name(), "': Render needs a target texture; nothing drawn"));
        return;
    }
    RenderPass::RenderCamera(*this);
}

}  // namespace Engine
