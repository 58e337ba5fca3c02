#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

float EaseAt(Ease ease, float t) {
    // The end points are pinned so that a tween lands on its end value bit for bit.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return tweeny::easing::backInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: {
            // The bounce peaks touch 1; rounding must not push them past it.
            float v = tweeny::easing::bounceOut.run(t, 0.0f, 1.0f);
            return v < 0 ? 0 : (v > 1 ? 1 : v);
        }
    }
    return t;
}

}  // namespace engine
