#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/shell/StartButton.h"

#include <string>
#include <vector>

/// The entrance's intro cartoon, on its own object (hidden when the cartoon ends). The first visit in a run
/// plays the cartoon with the greeting voices and a skip button; every visit ends in the menu reveal.
class UICartoonMgr : public engine::Component {
public:
    /// The three menu canvases, hidden during the cartoon.
    engine::Weak<engine::GameObject> _tgCanvas;
    engine::Weak<engine::GameObject> _xyCanvas;
    engine::Weak<engine::GameObject> _gameCanvas;
    engine::Weak<StartButton> _createPlayer;
    engine::Weak<engine::Button> _btnSkip;
    /// The skip button's colour is picked from these; with none it keeps its own.
    std::vector<engine::Color> _colors;

    /// The cartoon has been shown in this run.
    static inline bool _isPlayCartoon = false;

    void OnBtnSkipClick();
    void OnAnimComplete(const std::string& type);

protected:
    void Start() override;

private:
    void ShowMenus(bool hideCartoon);

    engine::Weak<engine::SkeletonFigure> _bone;
};
