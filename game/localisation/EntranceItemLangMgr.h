#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

/// On the entrance: groups of objects shown only in one language. In English it also mutes the voice
/// player, which stays muted until an entrance starts in Chinese.
class EntranceItemLangMgr : public engine::Component {
public:
    std::vector<engine::Weak<engine::GameObject>> CNItems;
    std::vector<engine::Weak<engine::GameObject>> ENGItems;

protected:
    void Start() override;
};
