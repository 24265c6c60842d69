#pragma once
// A child's finger on the game, for the benchmarks that play it: taps and drags at world points seen through
// the game camera, the table panned with its arrows, tray icons picked, and the seated hair read. Every
// frame goes through GameBench::Frame.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Bounds.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameBench.h"

namespace GameBench {
using Engine::Vector2;

inline bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i)
        GameBench::Frame();
    return done();
}
inline void Seconds(float s) {
    for (float t = 0; t < s; t += static_cast<float>(GameBench::kFrame))
        GameBench::Frame();
}

// The finger, at world points seen through the game camera.
inline Vector2 Pixel(Vector2 world) {
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(Engine::Vector3(world));
    return {s.x, s.y};
}
inline void Hold(Vector2 world) {
    Engine::Input::FeedPointer(true, Pixel(world));
    GameBench::Frame();
}
inline void Lift(Vector2 world) {
    Engine::Input::FeedPointer(false, Pixel(world));
    GameBench::Frame();
}
inline void Tap(const Engine::Component* c) {
    const Vector2 at = c->transform()->position();
    Hold(at);
    Lift(at);
}
// Pressed at the first point, moved through the others over `framesEach` frames a leg, then lifted.
inline void Drag(const std::vector<Vector2>& points, int framesEach) {
    Hold(points.front());
    for (size_t k = 1; k < points.size(); ++k)
        for (int i = 1; i <= framesEach; ++i)
            Hold(points[k - 1] + (points[k] - points[k - 1]) * (static_cast<float>(i) / framesEach));
    Lift(points.back());
}

inline bool Gate() {
    return C_Variable::Clik();
}
inline bool TableOpen() {
    return C_Variable::mc_this && C_Variable::mc_this->m_muveTable;
}
inline int Page() {
    return C_Variable::mc_this->m_idMuveTable;
}
inline bool GoToPage(int page) {
    C_MuveBG* pan = C_MuveBG::mc_this;
    for (int guard = 0; pan && Page() != page && guard < 8; ++guard) {
        C_ButtonBGMuve* arrow = Page() > page ? pan->c_buttonBGMuveRight : pan->c_buttonBGMuveLeft;
        if (!arrow || !FramesUntil([arrow] { return arrow->_activ; })) return false;
        Seconds(1.1f);  // the arrow slides in
        if (!FramesUntil(TableOpen)) return false;
        Tap(arrow);
        if (!FramesUntil(TableOpen)) return false;
    }
    return pan && Page() == page;
}
// Taps the tray icon of instrument `id` on `page`; true once its working object is on.
inline bool Pick(int id, int page) {
    if (!GoToPage(page)) return false;
    for (C_InstrumentButton* b : C_InstrumentController::mc_this->c_instrumentButton)
        if (b && b->m_idInstrumet == id) {
            Tap(b);
            return C_InstrumentController::mc_this->mg_instrument.at(id)->activeSelf();
        }
    return false;
}

inline const std::vector<C_Hair*>& Strands() {
    return C_HairController::mc_this->l_usedHair;
}
inline Vector2 Middle(const C_Hair* h) {
    const Engine::Bounds b = h->GetComponent<Engine::Collider2D>()->bounds();
    return {b.center.x, b.center.y};
}
// Every strand's middle, in turn round the middle of the hair.
inline std::vector<Vector2> MiddlesRoundTheHead() {
    std::vector<Vector2> points;
    Vector2 centre;
    for (const C_Hair* h : Strands()) {
        points.push_back(Middle(h));
        centre += points.back();
    }
    centre = centre / static_cast<float>(points.size());
    std::sort(points.begin(), points.end(), [centre](Vector2 a, Vector2 b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
    });
    return points;
}
inline int BubblesOnHair() {
    const C_BubleController* pool = C_BubleController::mc_this;
    int n = 0;
    for (const Engine::Transform* b : pool->mt_bubleTransform)
        n += b && b->parent() != pool->transform();
    return n;
}

}  // namespace GameBench
