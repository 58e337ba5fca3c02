#pragma once

#include "engine/core/Component.h"

enum class Language { Chinese = 0, English = 1 };

/// Placed in scenes: the first one created in a run sets the language; later copies change nothing.
class LanguageMgr : public engine::Component {
public:
    /// Editor-set. The run's `--lang` flag, when given, stands in for it.
    Language CurrentLanguage = Language::Chinese;

    static inline bool _isFirstTimeSetLanguage = true;

    /// The language of the run: the current one once set, otherwise the one the first `LanguageMgr` will
    /// set (the `--lang` flag, else `editorSetting`). For scene builders, which run before any component.
    static Language StartingLanguage(Language editorSetting);

protected:
    void Awake() override;
};
