#pragma once
// The frame's drawing (step 7): collects the triangles of every enabled renderer on an active object of
// the loaded scenes, in hierarchy order, and draws them through each camera. On the software renderer a
// camera skips what opaque rectangles drawn after it hide on its target, and its clear when they cover
// its whole viewport (Occlusion.h); the picture is the same.
namespace Engine {

class Camera;

class RenderPass {
public:
    // Every camera that draws on the screen, in ascending depth; then the frame is shown (or, headless,
    // kept in memory). Does nothing before Graphics is started.
    static void RenderAll();
    // One camera into its target texture, now.
    static void RenderCamera(Camera& camera);
};

}  // namespace Engine
