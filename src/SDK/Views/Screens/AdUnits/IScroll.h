#pragma once
// What a view asks of its scroll: the click handler, the content's end, the viewport and the per-frame
// handler. The game list keeps one next to its Scroll field but drives the Scroll itself.
#include "Engine/Core/Math.h"
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class IScroll {
public:
    virtual ~IScroll() = default;
    virtual void Init(UI::OnClick onClick) = 0;
    // Back to the top; pointEnd (negative) is the content's end below its top.
    virtual void SetPositionStart(float pointEnd) = 0;
    virtual void SetColliderSize(Engine::Vector2 size, Engine::Vector2 offSet) = 0;
    virtual void OnUpdater() = 0;
};

}  // namespace Mirt::SDK::UI
