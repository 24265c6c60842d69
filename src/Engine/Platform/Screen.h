#pragma once
// The drawable size in pixels, set by the window layer (or the headless run), and the orientation it implies.
namespace Engine {

// Unity's ScreenOrientation numbers.
struct ScreenOrientation {
    static constexpr int Portrait = 1;
    static constexpr int PortraitUpsideDown = 2;
    static constexpr int LandscapeLeft = 3;
    static constexpr int LandscapeRight = 4;
};

struct Screen {
    static int width();
    static int height();
    // Sizes below one pixel are refused with a warning; the previous size stays.
    static void SetSize(int w, int h);
    // LandscapeLeft when width >= height, else Portrait.
    static int orientation();
};

}  // namespace Engine
