#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class SkeletonFigure;
}

/// The character "豆丁" of the feeding stage: opens its mouth for a held item, eats the food or drinks the
/// cola released over its mouth's trigger area, and after three items gets toothache, which opens the
/// mouth stage.
class FoodHealthPlayer : public engine::Component, public engine::ContactListener2D {
public:
    /// Editor-set: the mouth stage (it carries FoodHealthMouseManager); hidden until the toothache.
    engine::Weak<engine::GameObject> toothDB;
    /// The feeding stage "喂食", found before the first frame.
    engine::Weak<engine::GameObject> Feeding;
    /// The character's figure, child 0 of the character.
    engine::Weak<engine::SkeletonFigure> playerDB;
    /// Items consumed; 4 once the toothache has started.
    int foodnumber = 0;

    /// Stops the return-to-idle listening (an item was picked up, so its open mouth must stay open).
    void RemoveIdle();

    bool foodInMouth() const { return _foodbool; }
    bool cokeInMouth() const { return _cokebool; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Seen(engine::Collider2D& other);
    void CountItem();
    void ListenForIdle();
    void ReturnToIdle();
    void EndFeeding();

    bool _foodbool = false;
    bool _cokebool = false;
    engine::Weak<engine::GameObject> _food;
    int idleListener_ = 0;  // 0: not listening
    int painListener_ = 0;
};
