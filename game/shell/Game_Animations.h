#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class ClipAnimator;
class Image;
class SkeletonFigure;
class Text;
}  // namespace engine

/// A level finale, on the root of each finale template: the title shakes in, the left character slides in
/// and dances once, then the right one; when both have danced and the voice player has finished its list
/// (or the child taps skip) the game goes back to level selection.
///
///   title (0.8 s shake) -> left character -> right character -> waiting for the voice list -> "关卡选择"
///
/// A voice list that never finishes (a missing clip) leaves skip as the only way out.
class Game_Animations : public engine::Component {
public:
    /// Editor-set: the keyframe clips that slide the two characters in; each of their objects also carries
    /// the character's skeletal figure.
    engine::Weak<engine::ClipAnimator> animationLeft;
    engine::Weak<engine::ClipAnimator> animationRight;
    /// Editor-set: the images that SetColor recolours.
    std::vector<engine::Weak<engine::Image>> imgs;
    /// Editor-set: the skip button (its image is what SetBtnColor recolours) and the title.
    engine::Weak<engine::Button> _btnSkip;
    engine::Weak<engine::Text> _txtTitle;

    /// Both character animations have played.
    bool _isAnimFinish = false;

    /// Colours every image of `imgs`.
    void SetColor(engine::Color color);
    /// Colours the skip button's image.
    void SetBtnColor(engine::Color color);

    /// The skip button: back to level selection at once, the voice list stopped.
    void OnBtnSkipClick();

protected:
    void Start() override;
    void Update() override;

private:
    void TakeBones();
    void ListenToBones();
    void OnDoTextComplete();
    void OnLeftBoneAnimComplete();
    void OnRightBoneAnimComplete();
    /// Back to level selection; the first finale of all stores "PlayTimes" = 1.
    void LoadToMiniGame();
    void DestroyLater();
    engine::Routine DestroyAfter(double seconds);

    engine::Weak<engine::SkeletonFigure> _leftBone;
    engine::Weak<engine::SkeletonFigure> _rightBone;
};
