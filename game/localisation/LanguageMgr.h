#pragma once

#include "engine/core/Component.h"

enum class Language { Chinese = 0, English = 1 };

/// Placed in scenes: the first one created in a run sets the language; later copies change nothing.
class LanguageMgr : public engine::Component {
public:
    /// Editor-set. The run's `--lang` flag, when given, stands in for it.
    Language CurrentLanguage = Language::Chinese;

    static inline bool _isFirstTimeSetLanguage = true;

protected:
    void Awake() override;
};
