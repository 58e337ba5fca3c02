#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/host/Host.h"
#include "game/core/Singleton.h"

/// Turns a scene or popup name into an analytics event name and hands it to the host's PageBegin. Lives
/// across scene loads; reach it through `UI_Umeng::Instance()`.
class UI_Umeng : public Singleton<UI_Umeng> {
public:
    /// Prefix of every event name.
    std::string eventTag = "Lotus1";
    std::shared_ptr<engine::HostObject> ajc;

    /// Records the event for `levelName` ("ShotGame" -> "Lotus1_Shoot").
    void PageBegin(const std::string& levelName);
    /// `eventTag` followed by the suffix for exactly this name; names not in the table get "_Default".
    std::string EventName(std::string_view levelName) const;

protected:
    void Awake() override;
    void Start() override;
};
