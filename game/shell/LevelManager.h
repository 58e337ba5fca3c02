#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/MessageEntity.h"

#include <array>
#include <cstdint>
#include <string>

/// Level selection: five animated level buttons, of which the stored counter "Levelindex" opens the first
/// n. The newest open level plays its unlock when the scene opens, as long as `Levebool` holds.
class LevelManager : public engine::Component {
public:
    static constexpr int kLevels = 5;
    static constexpr const char* kLevelindexKey = "Levelindex";
    /// A closed level's answer to a tap: its padlock wiggles, once.
    static constexpr const char* kLockedAnimation = "Locked";

    /// The stored counter, read before the first frame.
    std::int32_t Levelindex = 0;
    /// Play the newest level's unlock when the scene opens; cleared when the last level is completed.
    static inline bool Levebool = true;
    /// The level buttons' animations and the buttons, first level first.
    std::array<engine::Weak<engine::SkeletonFigure>, kLevels> Leve;
    std::array<engine::Weak<engine::Button>, kLevels> _btnLv;

    /// Any open level's animation completed: every open level idles again.
    void LeveDB();

    /// Raises the stored counter to `value` when it is lower (the counter never goes down) and logs
    /// "第" + value + "关". What every level does when it is won.
    static void RaiseLevelindex(engine::Engine& engine, std::int32_t value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAddLevelindex(const MessageEntity* msg);
    void OnLevelTapped(int position);
    void OnLockedTapped(int position);

    int OpenLevels() const;
};
