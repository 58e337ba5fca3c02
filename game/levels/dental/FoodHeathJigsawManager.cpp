/*
 * Deals the pieces out in batches and counts them home. Start draws a random order and brings the
 * first batch; after that each placed piece calls AddCompletecount, which either brings the next
 * batch or ends the puzzle. The count of placed pieces doubles as the position in the random order
 * from which the next batch is read.
 */
#include "game/levels/dental/FoodHeathJigsawManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/IndexRandomNum2.h"
#include "game/core/WaitToDoSomething.h"
#include "game/levels/dental/FoodHealthMouseManager.h"
#include "game/levels/dental/FoodHeathJigsaw.h"

#include <string>

void FoodHeathJigsawManager::Start() {
    ran = IndexRandomNum2::GetIndexRandomNum(0, static_cast<int>(jigsaws.size()));
    std::string order;
    for (int index : ran) {
        const engine::GameObject* piece =
            static_cast<size_t>(index) < jigsaws.size() ? jigsaws[index].Get() : nullptr;
        order += (order.empty() ? "" : " ") + (piece != nullptr ? piece->name() : std::string("?"));
    }
    engine::Log::Info("拼图顺序 {}", order);
    // Starting at -1 lets the call below raise the count to 0 and bring the first batch by the
    // same path as the later ones.
    completecount = -1;
    AddCompletecount();
}

void FoodHeathJigsawManager::AddCompletecount() {
    completecount += 1;
    const int pieces = static_cast<int>(jigsaws.size());
    // Tested before the batch rule, because a full count can also be a multiple of kBatch, as 9
    // is. An empty list gets here straight from Start.
    if (completecount == pieces) {
        // The sound and sparkles belong to the nine-piece puzzle; other sizes finish without them.
        if (completecount == 9) {
            engine::Log::Info("完成被子拼图");
            AudioManager::Instance().PlayEffect("闪亮2");
            if (engine::ParticleSystem* sparkles = _system.Get()) {
                sparkles->Play();
            }
        }
        WaitToDoSomething::Instance().WaitForTimeToDo(kDoneDelay, *this, [this] {
            engine::GameObject* parent = gameObject().parent();
            engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
            if (auto* manager =
                    grandparent != nullptr ? grandparent->GetComponent<FoodHealthMouseManager>() : nullptr) {
                manager->AddJigsaw();
            }
            gameObject().SetActive(false);
        });
        return;
    }
    // A new batch comes only when the previous one is fully placed. With nine pieces, counts 0, 3
    // and 6 bring order positions 0-2, 3-5 and 6-8, always to spots 4, 5 and 6.
    if (completecount % kBatch == 0) {
        BringBatch();
    }
}

void FoodHeathJigsawManager::BringBatch() {
    for (int k = 0; k < kBatch; ++k) {
        const size_t at = static_cast<size_t>(completecount + k);
        if (at >= ran.size()) {
            return;  // a puzzle whose size is not a multiple of the batch ends on a short one
        }
        const size_t index = static_cast<size_t>(ran[at]);
        engine::GameObject* piece = index < jigsaws.size() ? jigsaws[index].Get() : nullptr;
        if (piece == nullptr) {
            continue;
        }
        if (auto* jigsaw = piece->GetComponent<FoodHeathJigsaw>()) {
            // Called before activation, so the tray spot is set by the time the piece can be seen
            // or touched.
            jigsaw->OnStart(kFirstSpot + k);
        }
        piece->SetActive(true);
    }
}
