/*
 * Turns its object's enable and disable callbacks into two messages that carry no values, only the
 * moment.
 */
#include "game/services/UINotifier.h"

#include "game/core/MessageCenter.h"

void UINotifier::OnEnable() {
    const MessageEntity msg(std::nullopt, {});
    MessageCenter::DispatchMessage(MsgKeys::LoadMoreOfUs_Open, msg);
}

void UINotifier::OnDisable() {
    const MessageEntity msg(std::nullopt, {});
    MessageCenter::DispatchMessage(MsgKeys::LoadMoreOfUs_Close, msg);
}
