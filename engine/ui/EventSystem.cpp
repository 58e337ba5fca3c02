/*
 * Turns the pointer's position and button state into UI events, once per frame. Process raycasts,
 * updates the hover chain, then handles press, drag and release in that order, and last notifies
 * the selected object. Receivers are found by climbing from the hit object to the first one
 * handling the event. The press state set by Press is used by ProcessDrag and Release and wiped by
 * ClearPress; objects are held through weak handles because handlers may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/CallListeners.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

bool Reachable(const GameObject* g) {
    return g != nullptr && g->activeInHierarchy() && !g->IsDestroying();
}

// An EventListener inherits the handler interfaces for all its slots, so the cast alone would make
// it claim every one of those events; its slot decides instead.
template <class H>
bool Handles(const Component& c) {
    if (!TakesCalls(c) || dynamic_cast<const H*>(&c) == nullptr) {
        return false;
    }
    if (const auto* listener = dynamic_cast<const EventListener*>(&c)) {
        return listener->Handles(H::kEvent);
    }
    return true;
}

// The first object from `from` up through its parents with a component handling H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* g = from; g != nullptr; g = g->parent()) {
        // An unreachable object ends the search rather than being skipped, so its parents do not
        // receive the event in its place.
        if (!Reachable(g)) {
            return nullptr;
        }
        const auto& comps = g->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            if (Handles<H>(*comps[i])) {
                return g;
            }
        }
    }
    return nullptr;
}

// Calls `method` on every component of `obj` handling H (see CallEachListener for who hears it).
template <class H>
void Send(GameObject* obj, void (H::*method)(const PointerEventData&), const PointerEventData& data) {
    if (obj == nullptr) {
        return;
    }
    CallListeners<H>(*obj, "UI event handler", [&](H& handler) {
        // Checked per component, because an object can have a handling component next to an
        // EventListener whose slot is empty.
        if (const auto* slots = dynamic_cast<const EventListener*>(&handler);
            slots == nullptr || slots->Handles(H::kEvent)) {
            (handler.*method)(data);
        }
    });
}

}  // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Current();
    return ui != nullptr ? ui->eventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    return engine().input().IsTouchOverUI(fingerId);
}

void EventSystem::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddEventSystem(*this);
    }
}

void EventSystem::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveEventSystem(*this);
    }
    // Forget the pointer without sending anything: this may be the teardown of everything.
    ClearPress();
    entered_.clear();
    pointer_.pointerEnter.Reset();
    selected_.Reset();
    // Makes the first pass after enabling again report a zero delta instead of a jump from the old
    // position.
    hasPosition_ = false;
}

void EventSystem::SetSelected(GameObject* obj) {
    // Refuses nested changes, so one change's deselect and select events are not interleaved with
    // another's.
    if (selecting_) {
        Log::Warning("UI selection changed from inside a select or deselect handler; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    if (obj == old) {
        return;
    }
    selecting_ = true;
    // Stored before the events go out, so handlers that ask for the selection already see the new
    // object.
    selected_ = obj;
    if (old != nullptr) {
        Send(old, &DeselectHandler::OnDeselect, pointer_);
    }
    if (obj != nullptr) {
        Send(obj, &SelectHandler::OnSelect, pointer_);
    }
    selecting_ = false;
}

void EventSystem::Process() {
    const long long frame = engine().time().frameCount;
    // Keeps a direct call and the one from Update from handling the same frame twice.
    if (frame == lastFrame_) {
        return;
    }
    lastFrame_ = frame;
    UISystem* ui = UISystem::Current();
    if (ui == nullptr || ui->eventSystem() != this) {
        return;
    }
    const Input& in = engine().input();
    Vec2 pos = in.mousePosition();
    pointer_.delta = hasPosition_ ? pos - pointer_.position : Vec2{};
    pointer_.position = pos;
    hasPosition_ = true;

    Graphic* target = ui->Raycast(pos);
    // Held weakly because the hover, press and drag handlers below may destroy the object; each
    // step fetches it anew.
    Weak<GameObject> hit(target != nullptr ? &target->gameObject() : nullptr);
    UpdateHover(hit.Get());
    if (in.GetMouseButtonDown()) {
        if (pressed_) {
            Release(hit.Get());  // a second press without a release in between ends the first
        }
        Press(hit.Get());
    }
    // Runs before the release check, so movement arriving in the release frame can still start a
    // drag and cancel the click.
    if (pressed_) {
        ProcessDrag();
    }
    if (in.GetMouseButtonUp() && pressed_) {
        Release(hit.Get());
    }
    if (GameObject* sel = selected_.Get()) {
        Send(sel, &UpdateSelectedHandler::OnUpdateSelected, pointer_);
    }
}

void EventSystem::UpdateHover(GameObject* hit) {
    chain_.clear();
    for (GameObject* g = hit; g != nullptr; g = g->parent()) {
        chain_.push_back(g);
    }
    // Compares the chains entry by entry; a destroyed object no longer matches, which also counts
    // as a change.
    bool same = chain_.size() == entered_.size();
    for (size_t i = 0; same && i < chain_.size(); ++i) {
        same = entered_[i].Get() == chain_[i];
    }
    pointer_.pointerEnter = hit;
    if (same) {
        return;
    }
    // Exits first, from the innermost object out; then enters, in the same order.
    for (const auto& w : entered_) {
        GameObject* g = w.Get();
        // Objects in both chains hear nothing: moving from child A to its sibling B sends exit to
        // A and enter to B, but neither to their shared parent.
        if (g != nullptr && std::find(chain_.begin(), chain_.end(), g) == chain_.end()) {
            Send(g, &PointerExitHandler::OnPointerExit, pointer_);
        }
    }
    for (GameObject* g : chain_) {
        bool was = std::any_of(entered_.begin(), entered_.end(), [g](const auto& w) { return w.Get() == g; });
        if (!was) {
            Send(g, &PointerEnterHandler::OnPointerEnter, pointer_);
        }
    }
    // Replaced only after the events are sent, since both loops compare against the old chain.
    entered_.clear();
    for (GameObject* g : chain_) {
        entered_.emplace_back(g);
    }
}

void EventSystem::Press(GameObject* hit) {
    pressed_ = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.rawPointerPress = hit;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;

    Weak<GameObject> target(hit);
    GameObject* sel = FindHandler<SelectHandler>(hit);
    if (sel != selected_.Get()) {
        SetSelected(sel);  // pressing outside anything selectable deselects
    }
    // The selection handlers may have destroyed the object, so it is fetched again before the
    // searches below.
    hit = target.Get();
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Without a press handler the click handler becomes the pressed object, so it still gets the
    // release event if it handles one. The two can differ: a child may take the press while its
    // parent takes the click.
    pointer_.pointerPress = down != nullptr ? down : click;
    pointer_.pointerDrag = FindHandler<DragHandler>(hit);
    clickTarget_ = click;
    if (down != nullptr) {
        Send(down, &PointerDownHandler::OnPointerDown, pointer_);
    }
}

void EventSystem::ProcessDrag() {
    GameObject* drag = pointer_.pointerDrag.Get();
    if (!Reachable(drag)) {
        return;
    }
    if (!pointer_.dragging) {
        // With a threshold of 10, a move of 9 pixels remains a press and one of 10 starts the
        // drag.
        if (Vec2::Distance(pointer_.position, pointer_.pressPosition) < dragThreshold) {
            return;
        }
        pointer_.dragging = true;
        // The drag takes the pointer away from the pressed control: it is let go without a click.
        if (clickTarget_.Get() != drag) {
            // When one object handles both click and drag it stays eligible, so releasing over it
            // sends the click as well as the end of the drag.
            pointer_.eligibleForClick = false;
        }
        if (GameObject* press = pointer_.pointerPress.Get(); press != drag) {
            if (press != nullptr) {
                Send(press, &PointerUpHandler::OnPointerUp, pointer_);
            }
            // Cleared so that Release does not send a second pointer-up to the same control.
            pointer_.pointerPress.Reset();
        }
        Send(drag, &BeginDragHandler::OnBeginDrag, pointer_);
    }
    // A pointer held still sends no drag events, though the drag goes on.
    if (pointer_.delta != Vec2{}) {
        Send(drag, &DragHandler::OnDrag, pointer_);
    }
}

void EventSystem::Release(GameObject* hit) {
    Weak<GameObject> target(hit);
    if (GameObject* press = pointer_.pointerPress.Get()) {
        Send(press, &PointerUpHandler::OnPointerUp, pointer_);
    }
    // Searched again from the object under the pointer, so pressing a button's icon and releasing
    // on its label still clicks, as both climb to the same button.
    GameObject* click = FindHandler<PointerClickHandler>(target.Get());
    if (pointer_.eligibleForClick && click != nullptr && click == clickTarget_.Get()) {
        Send(click, &PointerClickHandler::OnPointerClick, pointer_);
    }
    if (pointer_.dragging) {
        if (GameObject* drag = pointer_.pointerDrag.Get()) {
            Send(drag, &EndDragHandler::OnEndDrag, pointer_);
        }
    }
    // Comes last, because the handlers above receive the press data it wipes.
    ClearPress();
}

void EventSystem::ClearPress() {
    pressed_ = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    clickTarget_.Reset();
}

}  // namespace engine
