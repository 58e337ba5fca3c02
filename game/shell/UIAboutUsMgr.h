#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/localisation/LanguageMgr.h"

#include <memory>

namespace engine {
class HostObject;
}

/// The about-us button (the makers' web page, opened by the host) and, where the build offers it, the
/// privacy agreement in a scrolling panel of the language set here.
class UIAboutUsMgr : public engine::Component {
public:
    engine::Weak<engine::Button> _btnClose_Cn;
    engine::Weak<engine::Button> _btnClose_En;
    engine::Weak<engine::GameObject> _goScroll_Cn;
    engine::Weak<engine::GameObject> _goScroll_En;
    /// The build offers the agreement button.
    bool IsShowXieYi = false;
    /// Which agreement panel opens (not the app's current language).
    Language CurrentLanguage = Language::Chinese;

protected:
    void Start() override;

private:
    void HidePanels();

    engine::Weak<engine::Button> _btnAboutUs;
    engine::Weak<engine::Button> _btnXieYi;
    std::shared_ptr<engine::HostObject> ajc;
};
