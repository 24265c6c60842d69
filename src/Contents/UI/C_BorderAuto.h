#pragma once
// An anchor pinned to the left or right screen edge, so the game buttons hug the edges on any aspect.
//
// An anchor with m_keepTop set also keeps its height below the screen's top edge: its y becomes the world y
// of the top edge less 1, which is 0 on every landscape screen (the camera shows 2 units of height there)
// and lifts the buttons into the top corners of a taller portrait screen. An anchor with m_tallDrop goes
// down instead, by as much as a taller view reaches below a landscape one, up to m_tallDrop: the table pan
// arrows, on the counter's front on landscape screens, stand below the counter on a portrait one, clear of
// the items on the counter, which a narrow screen draws in towards its sides.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_BorderAuto : public Engine::Behaviour {
    COMPONENT_TYPE(C_BorderAuto)
public:
    static constexpr int _LEFT = 3;
    static constexpr int _RIGHT = 5;

    int me_position = 0;     // 3 left edge, 5 right edge, anything else stays
    bool m_keepTop = false;  // also follows the screen's top edge
    float m_tallDrop = 0;    // how far it may go down on a taller view

    void Bind(Engine::Fields& f) override {
        f("me_position", me_position);
        f("m_keepTop", m_keepTop);
        f("m_tallDrop", m_tallDrop);
    }
    void f_Start();
};
