/*
 * Builds the germ rows as children of the column and moves the column by speed times variable each
 * frame. Awake records the starting height and builds the rows, then Start subscribes to the speed
 * and replay messages. SetTargetDB keeps its place in index, variableY, row_ and ranNumbers, so
 * OnAgainLevel has to rewind the counters before it builds again.
 */
#include "game/levels/colourblock/ColorBlockTargetNumbers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/IndexRandomNum2.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"

#include <string>
#include <vector>

void ColorBlockTargetNumbers::Awake() {
    selfY = transform().position().y;
    variableY = selfY;
    // The first row's order must exist before SetTargetDB runs, which draws a new one just after
    // filling a row.
    ranNumbers = IndexRandomNum2::GetIndexRandomNum(0, kLanes);
    SetTargetDB();
}

void ColorBlockTargetNumbers::Start() {
    MessageCenter::AddMsgListener(MsgKeys::OnSetSpeedTarNum,
                                  DelMessageDelivery::Bind<&ColorBlockTargetNumbers::OnSetSpeed>(this));
    MessageCenter::AddMsgListener(MsgKeys::OnAgainLevelTarNum,
                                  DelMessageDelivery::Bind<&ColorBlockTargetNumbers::OnAgainLevel>(this));
    listening_ = true;
}

void ColorBlockTargetNumbers::OnDestroy() {
    if (listening_) {
        listening_ = false;
        MessageCenter::RemoveMsgListener(
            MsgKeys::OnSetSpeedTarNum, DelMessageDelivery::Bind<&ColorBlockTargetNumbers::OnSetSpeed>(this));
        MessageCenter::RemoveMsgListener(
            MsgKeys::OnAgainLevelTarNum,
            DelMessageDelivery::Bind<&ColorBlockTargetNumbers::OnAgainLevel>(this));
    }
}

void ColorBlockTargetNumbers::SetTargetDB() {
    for (int n = 0; n < blockCount; ++n) {
        if (index == 0) {
            LogRow();
        }
        engine::GameObject* holder = engine().Instantiate(targets[static_cast<size_t>(index)], &gameObject());
        if (holder == nullptr) {
            return;
        }
        // variableY starts at selfY, so the difference starts at 0: with selfY 3 it runs through
        // 3, 5, 7 and the rows lie at 0, -2, -4. The whole row gets the same value, which the
        // germs' exact comparison of heights relies on.
        holder->transform().SetLocalPosition({holder->transform().localPosition().x, selfY - variableY, 0});
        const int colour =
            index < static_cast<int>(ranNumbers.size()) ? ranNumbers[static_cast<size_t>(index)] : 0;
        // Germ prefabs follow the five holders in targets, so colour 2 takes entry 7, the germ of
        // "Block3".
        if (engine::GameObject* germ =
                engine().Instantiate(targets[static_cast<size_t>(colour + kLanes)], holder)) {
            germ->transform().SetLocalPosition({0, 0, 0});
        }
        index += 1;
        if (index == kLanes) {
            variableY += kRowSpacing;
            ranNumbers = IndexRandomNum2::GetRandom(kLanes);
            index = 0;
            row_ += 1;
        }
    }
}

void ColorBlockTargetNumbers::LogRow() const {
    // The colours of the row lane by lane, so that a seeded run can be steered.
    std::string colours;
    for (int colour : ranNumbers) {
        // Logged from 1, to match the numbers in the colour tags.
        colours += ' ';
        colours += std::to_string(colour + 1);
    }
    const engine::GameObject* level = gameObject().parent();
    engine::Log::Info("色块行 {} {}:{}", level != nullptr ? level->name() : name(), row_, colours);
}

void ColorBlockTargetNumbers::Update() {
    engine::Vec3 p = transform().position();
    p.y += speed * variable * engine().time().deltaTime;
    transform().SetPosition(p);
}

void ColorBlockTargetNumbers::OnSetSpeed(const MessageEntity* msg) {
    const int* factor = msg != nullptr ? msg->Get<int>(0) : nullptr;
    if (factor == nullptr || !gameObject().activeInHierarchy()) {
        return;  // a hidden level keeps still
    }
    variable = static_cast<float>(*factor);
}

void ColorBlockTargetNumbers::OnAgainLevel(const MessageEntity*) {
    if (!gameObject().activeInHierarchy()) {
        return;  // only the level in play starts again
    }
    // ranNumbers is not rewound: after a complete last row it already holds a fresh order for the
    // first new row.
    index = 0;
    variableY = selfY;
    row_ = 0;
    // Starts at 1 to keep the goal. Indexing while destroying works because a destroy takes effect
    // at the end of the frame, and the new rows must be spawned after this loop or it would remove
    // them too.
    for (size_t i = 1; i < gameObject().childCount(); ++i) {
        engine().Destroy(*gameObject().child(i));
    }
    SetTargetDB();
    tweener = engine::Tweens::MoveY(transform(), selfY, kAgainSeconds);
    // The block returns at 1.8 s, 0.2 s before the column's 2 s glide ends.
    WaitToDoSomething::Instance().WaitForTimeToDo(kPlayerBackSeconds, *this, [] {
        const MessageEntity show(std::nullopt, {true});
        MessageCenter::DispatchMessage(MsgKeys::OnSetPlayerActive, show);
    });
}
