/*
 * Trigger callbacks gather what lies over the mouth into two flags and one item handle, and
 * nothing is eaten until the mouse button goes up. Update then plays the matching animation,
 * counts the item and hides it. A release also arms a completion listener, unless one is already
 * waiting, that brings the figure back to its idle loop. After the third item that same return
 * goes on to the toothache, whose own listener removes the tray and swaps the feeding stage for
 * the mouth stage.
 */
#include "game/levels/dental/FoodHealthPlayer.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"

void FoodHealthPlayer::Start() {
    if (engine::GameObject* stage = toothDB.Get()) {
        stage->SetActive(false);
    }
    if (engine::GameObject* figure = gameObject().child(0)) {
        playerDB = figure->GetComponent<engine::SkeletonFigure>();
    }
    Feeding = engine().Find("喂食");
}

void FoodHealthPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    Seen(other);
}

void FoodHealthPlayer::OnTriggerStay2D(engine::Collider2D& other) {
    Seen(other);
}

// Runs on entry and on stay. If two foods overlap the mouth and one leaves, the exit clears the
// shared flag and the other's next stay contact sets it again.
void FoodHealthPlayer::Seen(engine::Collider2D& other) {
    engine::GameObject& item = other.gameObject();
    if (item.CompareTag(TagsManager::TAG_FOOD)) {
        _foodbool = true;
        _food = &item;
    } else if (item.CompareTag(TagsManager::TAG_COLA)) {
        _cokebool = true;
        _food = &item;
    }
}

// Only the flag drops here. _food keeps the last item seen, because CountItem and EndFeeding reach
// the tray through that item's parent.
void FoodHealthPlayer::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& item = other.gameObject();
    if (item.CompareTag(TagsManager::TAG_FOOD)) {
        _foodbool = false;
    } else if (item.CompareTag(TagsManager::TAG_COLA)) {
        _cokebool = false;
    }
}

void FoodHealthPlayer::Update() {
    if (!engine().input().GetMouseButtonUp()) {
        return;
    }
    engine::SkeletonFigure* figure = playerDB.Get();
    if (_foodbool) {
        _foodbool = false;
        engine::Log::Info("吃到食物");
        AudioManager::Instance().PlayEffect("通用动作2");
        if (figure != nullptr) {
            figure->Play("Eat2", 1);
        }
        CountItem();
        if (engine::GameObject* item = _food.Get()) {
            item->SetActive(false);
        }
    }
    if (_cokebool) {
        _cokebool = false;
        engine::Log::Info("喝到可乐");
        if (figure != nullptr) {
            figure->Play("DrinkCoke", 1);
        }
        CountItem();
        if (engine::GameObject* item = _food.Get()) {
            item->SetActive(false);
        }
    }
    ListenForIdle();
}

void FoodHealthPlayer::CountItem() {
    foodnumber += 1;
    if (foodnumber < 3) {
        return;
    }
    // The tray is done with: no further item can be picked up.
    engine::GameObject* item = _food.Get();
    engine::GameObject* tray = item != nullptr ? item->parent() : nullptr;
    if (tray == nullptr) {
        return;
    }
    // Destroying a box removes a component, not a child, so the indices stay valid while the loop
    // runs.
    for (size_t i = 0; i < tray->childCount(); ++i) {
        if (auto* box = tray->child(i)->GetComponent<engine::BoxCollider2D>()) {
            engine().Destroy(*box);
        }
    }
}

// One listener at most: a release with nothing eaten leaves the looping "Idle", which never completes, so
// listening again on every release would pile up listeners that all fire on the next completion.
void FoodHealthPlayer::ListenForIdle() {
    engine::SkeletonFigure* figure = playerDB.Get();
    if (figure == nullptr || idleListener_ != 0) {
        return;
    }
    idleListener_ =
        figure->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { ReturnToIdle(); });
}

void FoodHealthPlayer::RemoveIdle() {
    if (idleListener_ == 0) {
        return;
    }
    if (engine::SkeletonFigure* figure = playerDB.Get()) {
        figure->RemoveCompleteListener(idleListener_);
    }
    idleListener_ = 0;
}

void FoodHealthPlayer::ReturnToIdle() {
    engine::SkeletonFigure* figure = playerDB.Get();
    if (figure == nullptr) {
        return;
    }
    figure->Play("Idle", 0);
    // The idle listener must be gone before the toothache plays, or the end of "ToothPain" would
    // call this method again.
    RemoveIdle();
    if (foodnumber != 3) {
        return;
    }
    // Going from 3 to 4 lets the toothache start only once: a release during "ToothPain" arms a
    // new idle listener, and its call stops at the check above.
    foodnumber = 4;
    engine::Log::Info("开始牙疼");
    figure->Play("ToothPain", 1);
    painListener_ =
        figure->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { EndFeeding(); });
}

void FoodHealthPlayer::EndFeeding() {
    if (engine::SkeletonFigure* figure = playerDB.Get()) {
        figure->RemoveCompleteListener(painListener_);
    }
    painListener_ = 0;
    // The last item is inactive by now, but its handle still leads to the tray.
    if (engine::GameObject* item = _food.Get()) {
        if (engine::GameObject* tray = item->parent()) {
            engine().Destroy(*tray);
        }
    }
    if (engine::GameObject* feeding = Feeding.Get()) {
        feeding->SetActive(false);
    }
    if (engine::GameObject* stage = toothDB.Get()) {
        stage->SetActive(true);
    }
}
