#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The language pictures of the basket-shooting game: the pause title, the fail panel's title, the three
/// special-shot banners and the score label, and an object shown only in English.
class ShotIsChinese : public engine::Component {
public:
    /// The picture names, in the order of `images`.
    static constexpr const char* kSprites[] = {"SG暂停",   "SG失败UI", "SG空心球",
                                               "SG擦边球", "SG压哨球", "SG得分"};

    // Editor-set.
    std::vector<engine::Weak<engine::Image>> images;  // six images, see kSprites
    engine::Weak<engine::GameObject> _chanese;        // shown only when the language is not Chinese

protected:
    void Start() override;

private:
    bool _isChanese = true;
};
