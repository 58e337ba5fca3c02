#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MessageEntity;

/// The tooth-brushing level's stage switch: once the OK button has been used ("OnToothPasteManager") and
/// the "Step2" announcement is over, the toothpaste stage gives way to the mouth stage half a second
/// later. When it goes it empties the whole message bus, as the level's end.
class BrushTeethMangaer : public engine::Component {
public:
    /// Seconds from the end of the "Step2" announcement to the switch.
    static constexpr float kSwitchDelay = 0.5f;

    /// Editor-set: the toothpaste stage (tube, paste, OK button) and the mouth stage (inactive at first,
    /// with `BrushTeethOralCavity`).
    engine::Weak<engine::GameObject> _toothpaste;
    engine::Weak<engine::GameObject> _oralcavity;
    /// The OK button was used; waiting for the "Step2" announcement to end.
    bool _toothpastebool = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnToothPasteManager(const MessageEntity* msg);

    bool switching_ = false;  // the switch is scheduled: both flags stay set while it waits
};
