/*
 * Shows a number as a picture cropped to the matching share. Start finds the texture and its size,
 * Update moves the shown value towards the target, and each change goes through Redraw, which cuts
 * a fresh sprite from the whole texture. Redraw does nothing until Start has found a texture, so a
 * target set earlier is kept and drawn later.
 */
#include "game/minigames/basketball/BasketBall_CommonProgress.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

void BasketBall_CommonProgress::Awake() {
    Instance = this;
}

void BasketBall_CommonProgress::Start() {
    engine::Sprite sprite;
    if (IsUI) {
        if (engine::Image* img = _img.Get()) {
            sprite = img->sprite;
            _textureSize = img->rectTransform().size();
        }
    } else if (engine::SpriteRenderer* sr = _sr.Get()) {
        sprite = sr->sprite;
    }
    _texture = sprite.texture;
    // The picture's own size, as the renderer knows it; the laid-out size stands in where none is known.
    engine::Sprite whole{_texture};
    if (engine::UISystem* ui = engine::UISystem::Current()) {
        const engine::Vec2 size = ui->SpriteSize(whole);
        if (size.x > 0 && size.y > 0) {
            _textureSize = size;
        }
    }
    Redraw();
}

void BasketBall_CommonProgress::Update() {
    if (_targetProgress > _curProgress) {
        // A step is a whole frame's worth, so the value can end slightly past the target; the
        // clamps in Redraw keep the crop inside the picture.
        _curProgress += engine().time().deltaTime * Speed;
        Redraw();
    }
}

void BasketBall_CommonProgress::ResetProgress() {
    _targetProgress = 0;
    _curProgress = 0;
    Redraw();
}

void BasketBall_CommonProgress::Redraw() {
    // MaxProgress is the divisor below, so a bar with no positive maximum is left as it was.
    if (_texture.empty() || _textureSize.x <= 0 || _textureSize.y <= 0 || MaxProgress <= 0) {
        return;
    }
    const int width = static_cast<int>(_textureSize.x);
    const int height = static_cast<int>(_textureSize.y);
    if (IsUI) {
        engine::Image* img = _img.Get();
        if (img == nullptr) {
            return;
        }
        int w = static_cast<int>(_curProgress * _textureSize.x / MaxProgress);
        // One pixel is the least, so the crop is not empty at 0. For a picture 200 wide and a
        // maximum of 8, a value of 3 gives 75 pixels.
        w = std::clamp(w, 1, width);
        img->SetSpriteFromTextureRect(_texture, {0, 0, w, height}, {0.5f, 0.5f});
        img->SetNativeSize();
    } else if (engine::SpriteRenderer* sr = _sr.Get()) {
        int h = static_cast<int>(_curProgress * _textureSize.y / MaxProgress);
        h = std::clamp(h, 1, height);
        // The pivot at the bottom middle keeps the foot of the bar in place while it grows
        // upwards.
        sr->sprite = engine::Sprite::FromTextureRect(_texture, {0, 0, width, h}, {0.5f, 0});
    }
}
