#include "game/levels/dental/BrushTeethMouthWash.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/TagsManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/ToolClickHint.h"
#include "game/levels/dental/BrushTeethOralCavity.h"

void BrushTeethMouthWash::OnEnable() {
    ToolClickHint::Show(gameObject(), kHintHeight);
}

void BrushTeethMouthWash::OnMouseDown() {
    ToolClickHint::Remove(gameObject());
    engine::Log::Info("拿起漱口杯");
}

void BrushTeethMouthWash::OnMouseUp() {
    engine::Log::Info("放开漱口杯");
    MoveItemBase::OnMouseUp();
}

void BrushTeethMouthWash::OnTriggerEnter2D(engine::Collider2D& other) {
    // A second touch before the cup is gone (another collider of the mouth, the next physics step) must
    // not rinse twice: that would end the level twice.
    if (used_ || !other.gameObject().CompareTag(TagsManager::TAG_MOUTHWASH)) {
        return;
    }
    auto* mouth = other.gameObject().GetComponent<BrushTeethOralCavity>();
    used_ = true;
    engine::Log::Info("开始漱口");
    if (mouth != nullptr) {
        // Owned by the mouth: the cup is gone by then, the sound must still come.
        WaitToDoSomething::Instance().WaitForTimeToDo(kRinseSoundDelay, *mouth,
                                                      [] { AudioManager::Instance().PlayEffect("漱口"); });
        mouth->OnWashMouth();
        mouth->DestroyBlot();
    }
    engine().Destroy(gameObject());
}

void BrushTeethMouthWash::OnTriggerExit2D(engine::Collider2D&) {}
