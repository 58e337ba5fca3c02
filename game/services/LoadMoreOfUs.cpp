#include "game/services/LoadMoreOfUs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/MessageCenter.h"
#include "game/services/UI_Umeng.h"

// The suitable-moment handlers are registered once, by the copy that serves the run. The levels that
// clear the whole bus when they end (tooth brushing, the dentist, dental beauty, colour blocks) drop them
// too and nothing registers them again: from then on no panel marks a suitable moment, so for the rest of
// the run the recommendation and rate-us popups still due wait for a pause only (and if a marked panel was
// open at the clear, the moment stays marked). The timer itself and the mini-game hint go on.
void LoadMoreOfUs::Awake() {
    if (!KeepOneAcrossScenes()) {
        return;  // another copy serves the run
    }
    MessageCenter::AddMsgListener(MsgKeys::LoadMoreOfUs_Open,
                                  DelMessageDelivery::Bind<&LoadMoreOfUs::OnOpen>(this));
    MessageCenter::AddMsgListener(MsgKeys::LoadMoreOfUs_Close,
                                  DelMessageDelivery::Bind<&LoadMoreOfUs::OnClose>(this));
    _listening = true;
}

void LoadMoreOfUs::OnDestroy() {
    if (!_listening) {
        return;
    }
    MessageCenter::RemoveMsgListener(MsgKeys::LoadMoreOfUs_Open,
                                     DelMessageDelivery::Bind<&LoadMoreOfUs::OnOpen>(this));
    MessageCenter::RemoveMsgListener(MsgKeys::LoadMoreOfUs_Close,
                                     DelMessageDelivery::Bind<&LoadMoreOfUs::OnClose>(this));
}

void LoadMoreOfUs::OnOpen(const MessageEntity*) {
    isRightTime = true;
}

void LoadMoreOfUs::OnClose(const MessageEntity*) {
    isRightTime = false;
}

bool LoadMoreOfUs::SuitableMoment() const {
    return engine().time().timeScale == 0 || isRightTime;
}

void LoadMoreOfUs::Spawn(const std::string& templateName) {
    engine().Instantiate("Prefabs/" + templateName);
}

void LoadMoreOfUs::Update() {
    if (!_listening) {
        return;  // a copy on its way out
    }
    _time += engine().time().deltaTime;
    if (!isRecShowed && _time >= recTimer && SuitableMoment()) {
        UI_Umeng::Instance().PageBegin("ShowMoreGames");
        Spawn(recTemplate);
        isRecShowed = true;
    }
    if (!isRateShowed && _time >= rateTimer && SuitableMoment()) {
        UI_Umeng::Instance().PageBegin("ShowRateUs");
        Spawn(rateTemplate);
        isRateShowed = true;
    }
    if (!isClickMeInvoked && miniTimer <= _time && engine().activeSceneName() == mainSceneName) {
        UI_Umeng::Instance().PageBegin("ShowMiniGames");
        const MessageEntity msg(std::nullopt, {});
        MessageCenter::DispatchMessage(MsgKeys::UIMoreMgr_Display, msg);
        Spawn(miniTemplate);
        isClickMeInvoked = true;
    }
}
