/*
 * Puts the pictures of the current language on the game's images once, at start, and shows the
 * English-only object when the language isn't Chinese.
 */
#include "game/minigames/shotgame/ShotIsChinese.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/localisation/LanguageLocalization.h"

void ShotIsChinese::Start() {
    _isChanese = LanguageLocalization::IsChinese;
    // Stops at the shorter list, so a scene with fewer images is fine.
    const size_t count = std::min(images.size(), std::size(kSprites));
    for (size_t i = 0; i < count; ++i) {
        engine::Image* image = images[i].Get();
        if (image == nullptr) {
            continue;
        }
        std::optional<engine::Sprite> sprite = LanguageLocalization::GetSprite(kSprites[i]);
        // A picture that isn't found clears the image.
        image->sprite = sprite.value_or(engine::Sprite{});
        // The score label keeps the size it was laid out with.
        if (sprite && i + 1 < images.size()) {
            image->SetNativeSize();
        }
    }
    if (engine::GameObject* english = _chanese.Get()) {
        english->SetActive(!_isChanese);
    }
}
