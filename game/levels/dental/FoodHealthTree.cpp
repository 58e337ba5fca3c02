#include "game/levels/dental/FoodHealthTree.h"

#include "engine/anim/SkeletonFigure.h"

void FoodHealthTree::Start() {
    if (!tree) {
        tree = gameObject().GetComponent<engine::SkeletonFigure>();
    }
}

void FoodHealthTree::OnMouseDown() {
    engine::SkeletonFigure* figure = tree.Get();
    if (figure == nullptr) {
        return;
    }
    figure->Play("Click", 2);
    if (listener_ != 0) {
        return;  // a tap during the shake restarts it; one listener brings it back to idle
    }
    listener_ = figure->AddCompleteListener([this](engine::SkeletonFigure& f, const std::string&) {
        f.RemoveCompleteListener(listener_);
        listener_ = 0;
        f.Play("Idle", 0);
    });
}
