#pragma once
// Orthographic camera looking along +z: it sees what lies within its half-height (1 world unit by
// default, so the screen is 2 units high) around its position, between its near and far planes.
// Cameras draw in ascending depth; a camera with a target texture draws there instead of the screen.
//
// The near and far planes are measured from the camera's z, so scenes put the camera at z = -10 and their
// objects near z = 0. The camera uses its rotation but not its scale.
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor = 0, Depth = 1 };  // Depth: keep what cameras below drew

class Camera : public Behaviour {
    COMPONENT_TYPE(Camera)
public:
    float orthographicSize = 1.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};  // viewport as fractions of the target
    RenderTexture* targetTexture = nullptr;

    ~Camera() override;
    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled cameras on active objects, in ascending depth (ties: the order they were enabled).
    static std::vector<Camera*> allCameras();
    // The first enabled camera tagged "MainCamera", else the one of lowest depth.
    static Camera* main();

    int pixelWidth() const;  // of the viewport on its target
    int pixelHeight() const;
    float aspect() const;
    // The viewport in pixels of its target (origin bottom left).
    Rect pixelRect() const;
    // The same on a target of the given size.
    Rect PixelRectOn(int targetWidth, int targetHeight) const;
    // World -> pixels of a target of the given size, origin at its top left: how the render pass draws.
    Affine2D WorldToTargetPixels(int targetWidth, int targetHeight) const;
    // Screen pixels (origin bottom left; z = distance from the camera) <-> world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // True when a world point lies inside the view and between the clip planes.
    bool Sees(Vector3 world) const;
    // Renders this camera once into its target texture now.
    void Render();

private:
    float ViewSize() const;  // orthographicSize, or 1 when it cannot be used
};

}  // namespace Engine
