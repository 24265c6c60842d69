/*
 * Stores a rectangle as a JSON array of four numbers and reads it back in the same order.
 */
#pragma once
// Rectangles in scene files: [x, y, width, height] (a camera's viewport).
#include "Engine/Assets/Sprite.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

template <>
struct FieldCodec<Rect> {
    static Json Save(const Rect& r, RefContext&) {
        using fieldcodec::Float;
        return Json::array({Float(r.x), Float(r.y), Float(r.width), Float(r.height)});
    }
    static void Load(const Json& j, Rect& r, RefContext&, const std::string&) {
        // The shape is checked first, because the reads below index four elements; Save and Load
        // must agree on their order.
        if (!j.is_array() || j.size() != 4) fieldcodec::Fail("expected [x, y, width, height]", j);
        r = {fieldcodec::NumberAt(j, 0), fieldcodec::NumberAt(j, 1), fieldcodec::NumberAt(j, 2),
             fieldcodec::NumberAt(j, 3)};
    }
};

}  // namespace Engine
