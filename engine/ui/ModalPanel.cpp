/*
 * Registers a panel with the input system while it is enabled and runs its back callback from the
 * frame update when the key is meant for it.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/Engine.h"

namespace engine {

ModalPanel& ModalPanel::Of(GameObject& obj) {
    if (ModalPanel* m = obj.GetComponent<ModalPanel>()) {
        return *m;
    }
    return obj.AddComponent<ModalPanel>();
}

void ModalPanel::SetTakesBackKey(bool takes) {
    takesBackKey_ = takes;
    // A closed panel just stores the flag, which OnEnable passes on.
    if (open()) {
        engine().input().OpenModal(*this, takesBackKey_);
    }
}

void ModalPanel::OnEnable() {
    engine().input().OpenModal(*this, takesBackKey_);
}

void ModalPanel::OnDisable() {
    engine().input().CloseModal(*this);
}

void ModalPanel::Update() {
    if (onBack && engine().input().BackKeyFor(*this)) {
        onBack();
    }
}

}  // namespace engine
