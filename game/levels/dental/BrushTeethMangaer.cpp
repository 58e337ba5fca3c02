/*
 * Polls two flags each frame, one set by a message and one shared through StepDiagram, and swaps
 * the stage objects after a delay.
 */
#include "game/levels/dental/BrushTeethMangaer.h"

#include "engine/core/GameObject.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/StepDiagram.h"

void BrushTeethMangaer::Start() {
    MessageCenter::AddMsgListener(MsgKeys::OnToothPasteManager,
                                  DelMessageDelivery::Bind<&BrushTeethMangaer::OnToothPasteManager>(this));
}

void BrushTeethMangaer::OnDestroy() {
    MessageCenter::ClearMsgListener();
}

void BrushTeethMangaer::OnToothPasteManager(const MessageEntity*) {
    _toothpastebool = true;
}

void BrushTeethMangaer::Update() {
    if (switching_ || !_toothpastebool || !StepDiagram::stepdiagrambool) {
        return;
    }
    // Never reset, so each instance switches once; without it every frame of the delay would
    // schedule another switch.
    switching_ = true;
    WaitToDoSomething::Instance().WaitForTimeToDo(kSwitchDelay, *this, [this] {
        _toothpastebool = false;
        // This flag is static and outlives the object, so a leftover true would count as a
        // finished announcement later.
        StepDiagram::stepdiagrambool = false;
        if (engine::GameObject* paste = _toothpaste.Get()) {
            paste->SetActive(false);
        }
        if (engine::GameObject* mouth = _oralcavity.Get()) {
            mouth->SetActive(true);
        }
    });
}
