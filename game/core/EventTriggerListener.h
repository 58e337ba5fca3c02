#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

/// Lets code attach handlers to the pointer events of any UI object: each handler gets the listener's own
/// object. An empty handler ignores its event.
class EventTriggerListener : public engine::Component,
                             public engine::PointerClickHandler,
                             public engine::PointerDownHandler,
                             public engine::PointerEnterHandler,
                             public engine::PointerExitHandler,
                             public engine::PointerUpHandler,
                             public engine::SelectHandler,
                             public engine::UpdateSelectedHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject& go)>;

    /// The listener of `go`, added if it has none.
    static EventTriggerListener& Get(engine::GameObject& go);

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    void OnPointerClick(const engine::PointerEventData&) override { Call(onClick); }
    void OnPointerDown(const engine::PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(const engine::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(const engine::PointerEventData&) override { Call(onExit); }
    void OnPointerUp(const engine::PointerEventData&) override { Call(onUp); }
    void OnSelect(const engine::PointerEventData&) override { Call(onSelect); }
    void OnUpdateSelected(const engine::PointerEventData&) override { Call(onUpdateSelect); }

private:
    void Call(const VoidDelegate& handler) {
        if (handler) {
            // A copy: the handler may replace itself.
            VoidDelegate run = handler;
            run(gameObject());
        }
    }
};
