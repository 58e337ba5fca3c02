#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <vector>

/// The language panel: pictures that follow the language, and the two language toggles.
class UI_LanguageMgr : public engine::Component {
public:
    /// Images whose pictures depend on the language; each shows the picture named like its object.
    std::vector<engine::Weak<engine::Image>> _imgs;
    engine::Weak<engine::Toggle> _togCN;
    engine::Weak<engine::Toggle> _togENG;

    /// Bound to the toggles: switch language and reload the active scene at once, unless already so.
    void SetChinese();
    void SetEnglish();

protected:
    void Start() override;
};
