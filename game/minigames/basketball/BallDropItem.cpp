/*
 * Drops randomly chosen items at a moving object's position, one at a time, in a routine that ends
 * early once that object is gone.
 */
#include "game/minigames/basketball/BallDropItem.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

void BallDropItem::StartDropItem(engine::Transform& trans, int num) {
    StartRoutine(DropItem(engine::Weak<engine::GameObject>(&trans.gameObject()), num));
}

engine::Routine BallDropItem::DropItem(engine::Weak<engine::GameObject> trans, int num) {
    for (int i = 0; i < num && !_items.empty(); ++i) {
        // Fetched anew each round, as the object may be destroyed during the wait.
        engine::GameObject* from = trans.Get();
        if (from == nullptr) {
            co_return;
        }
        engine::Random& random = engine().random();
        const std::string& item =
            _items[static_cast<size_t>(random.Range(0, static_cast<int>(_items.size())))];
        engine::GameObject* copy = engine().Instantiate(item);
        if (copy != nullptr) {
            copy->transform().SetPosition(from->transform().position());
            if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
                // Indexing _items needs the integer Range to exclude its upper end, so k is -2 to
                // 1 and the sideways force -220, -110, 0 or 110.
                const int k = random.Range(-2, 2);
                body->AddForce({static_cast<float>(k) * 110, 330});
            }
        }
        co_await engine::WaitForSeconds(random.Range(0.35f, 0.6f));
    }
}
