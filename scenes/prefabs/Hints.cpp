#include "scenes/prefabs/Hints.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipAnimator.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hints/Finger_Tips.h"
#include "game/hints/MaskManager.h"
#include "game/hints/StepDiagram.h"
#include "game/hints/Tips_Touch.h"
#include "scenes/SceneKit.h"

using engine::GameObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

// Pictures under Sprite/Hints/, drawn by tools/art/hints_art.py; pivots in fractions of the picture from
// its bottom-left corner.
const char* const kArrowSprite = "Sprite/Hints/箭头";
const char* const kRotateArrowSprite = "Sprite/Hints/旋转箭头";
const char* const kHandSprite = "Sprite/Hints/手指";
const char* const kFrameSprite = "Sprite/Hints/进度条框";
const char* const kFillSprite = "Sprite/Hints/进度条填充";
const char* const kHeadSprite = "Sprite/Hints/进度条头";
const char* const kBoardSprite = "Sprite/Hints/步骤图底板";
const char* const kTipClips = "Animations/Tips";

// The glove is 190 x 210 px with its fingertip at (37.7, 38.7) px from the top-left corner, pointing up
// and to the left.
constexpr Vec2 kFingertipPivot{37.7f / 190, 1 - 38.7f / 210};
// Tips_Touch puts its root one unit right of and below the target: this pivot, one unit right of and below
// the fingertip, lands the tip on the target.
constexpr Vec2 kPalmPivot{137.7f / 190, 1 - 138.7f / 210};

// The fill is 300 x 36 px, the track three units; the frame's track starts 118 px from its left edge, and
// the frame is 450 px wide.
constexpr int kFillWidth = 300;
constexpr int kFillHeight = 36;
constexpr float kFrameCentreX = (225.0f - 118.0f) / 100.0f;

void BuildTipArrow(GameObject& root) {
    AddSprite(root, kArrowSprite, hintorder::kArrow);
    root.AddComponent<engine::ClipAnimator>(kTipClips);
    root.SetActive(false);
}

void BuildTipsTouch(GameObject& root) {
    GameObject& finger = root.CreateChild("手指");
    AddSprite(finger, kHandSprite, hintorder::kFinger, kPalmPivot);
    finger.SetActive(false);

    GameObject* arrow = root.engine().Instantiate(hintprefabs::kTipArrow, &root);
    auto& tips = root.AddComponent<Tips_Touch>();
    tips.objFinger = finger;
    tips.spArrow = Sprite{kArrowSprite};
    tips.spRotateArrow = Sprite{kRotateArrowSprite};
    if (arrow != nullptr) {
        arrow->SetName("提示箭头");
        tips.animationTip = arrow->GetComponent<engine::ClipAnimator>();
    }
}

void BuildFingerTips(GameObject& root) {
    GameObject& finger = root.CreateChild("Finger");
    AddSprite(finger, kHandSprite, hintorder::kFinger, kFingertipPivot);
    root.AddComponent<Finger_Tips>();
}

void BuildStepDiagram(GameObject& root) {
    root.transform().SetPosition({0, StepDiagram::kHiddenY, 0});
    AddSprite(root, kBoardSprite, hintorder::kStepBoard);
    // The figure must stay the first child: the diagram plays its steps on child 0.
    GameObject& figure = root.CreateChild("步骤动画");
    figure.AddComponent<engine::SkeletonFigure>(hintprefabs::kDefaultStepFigure)
        .SetSortingOrder(hintorder::kStepBoard + 1);
    root.AddComponent<StepDiagram>();
}

void BuildProgressBar(GameObject& root) {
    GameObject& frame = root.CreateChild("框");
    frame.transform().SetLocalPosition({kFrameCentreX, 0, 0});
    AddSprite(frame, kFrameSprite, hintorder::kProgressBar);

    GameObject& fill = root.CreateChild("填充");
    auto& fillRenderer = AddSprite(fill, kFillSprite, hintorder::kProgressBar + 1, {0, 0.5f});

    GameObject& head = root.CreateChild("头");
    AddSprite(head, kHeadSprite, hintorder::kProgressBar + 2);

    GameObject& mask = root.CreateChild("Mask");
    mask.AddComponent<MaskManager>();

    auto& shows = root.AddComponent<ProgressBarFill>();
    shows.mask = mask;
    shows.fill = fillRenderer;
    shows.head = head;
}

}  // namespace

void ProgressBarFill::LateUpdate() {
    GameObject* m = mask.Get();
    if (m == nullptr) {
        return;
    }
    shown_ = std::clamp(m->transform().localPosition().x / MaskManager::kLength, 0.0f, 1.0f);
    if (SpriteRenderer* r = fill.Get()) {
        const int w = static_cast<int>(std::lround(shown_ * kFillWidth));
        // A rect of width 0 would mean the whole picture.
        r->SetEnabled(w > 0);
        r->sprite.rect = {0, 0, std::max(w, 1), kFillHeight};
    }
    if (GameObject* h = head.Get()) {
        h->transform().SetLocalPosition({shown_ * MaskManager::kLength, 0, 0});
    }
}

void RegisterHintPrefabs(engine::Engine& engine) {
    engine.RegisterPrefab(hintprefabs::kTipArrow, BuildTipArrow);
    engine.RegisterPrefab(hintprefabs::kTipsTouch, BuildTipsTouch);
    engine.RegisterPrefab(hintprefabs::kFingerTips, BuildFingerTips);
    engine.RegisterPrefab(hintprefabs::kStepDiagram, BuildStepDiagram);
    engine.RegisterPrefab(hintprefabs::kProgressBar, BuildProgressBar);
}

namespace {
GameObject* Place(engine::Engine& e, const char* prefab) {
    GameObject* g = e.Instantiate(prefab);
    if (g != nullptr) {
        g->SetName(prefab);
    }
    return g;
}
}  // namespace

DentalHints AddDentalHints(engine::Scene& scene, std::string_view stepFigure) {
    engine::Engine& e = scene.engine();
    DentalHints hints;
    hints.tips = Place(e, hintprefabs::kTipsTouch);
    hints.finger = Place(e, hintprefabs::kFingerTips);
    hints.stepDiagram = Place(e, hintprefabs::kStepDiagram);
    if (hints.stepDiagram != nullptr && stepFigure != hintprefabs::kDefaultStepFigure) {
        SetStepFigure(*hints.stepDiagram, stepFigure);
    }
    return hints;
}

bool SetStepFigure(engine::GameObject& stepDiagram, std::string_view stepFigure) {
    // The diagram plays its steps on its first child.
    GameObject* figureObject = stepDiagram.childCount() > 0 ? stepDiagram.child(0) : nullptr;
    auto* figure = figureObject != nullptr ? figureObject->GetComponent<engine::SkeletonFigure>() : nullptr;
    return figure != nullptr && figure->Load(stepFigure);
}

engine::GameObject& AddProgressBar(engine::Scene& scene, engine::Vec3 position, bool active) {
    GameObject* bar = Place(scene.engine(), hintprefabs::kProgressBar);
    if (bar == nullptr) {
        // Unregistered prefabs: an empty bar still takes MaskManager's calls.
        bar = &scene.CreateObject(hintprefabs::kProgressBar);
        bar->CreateChild("Mask").AddComponent<MaskManager>();
    }
    bar->transform().SetPosition(position);
    bar->SetActive(active);
    return *bar;
}
