/*
 * Finds or adds the listener, so repeated calls for one object share its handlers.
 */
#include "game/core/EventTriggerListener.h"

EventTriggerListener& EventTriggerListener::Get(engine::GameObject& go) {
    if (EventTriggerListener* listener = go.GetComponent<EventTriggerListener>()) {
        return *listener;
    }
    return go.AddComponent<EventTriggerListener>();
}
