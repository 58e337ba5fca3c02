/*
 * Maps a scene or popup name to an analytics event name and passes it to the host. PageBegin does
 * both steps; EventName only builds the string.
 */
#include "game/services/UI_Umeng.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "game/services/HostBridge.h"

namespace {

// Matched exactly, letter case included.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSuffixes = {{
    {"投篮游戏", "_Shoot"},
    {"ShotGame", "_Shoot"},
    {"忍者小游戏", "_DodgeGame2"},
}};
constexpr std::string_view kDefaultSuffix = "_Default";

}  // namespace

void UI_Umeng::Awake() {
    KeepOneAcrossScenes();
}

void UI_Umeng::Start() {
    engine::Log::Info("UI_Umeng");
    ajc = HostBridge::GetActivity();
}

// A linear, exact comparison: "ShotGame" gives "Lotus1_Shoot", while "shotgame" or an empty name
// falls through to "Lotus1_Default".
std::string UI_Umeng::EventName(std::string_view levelName) const {
    for (const auto& [name, suffix] : kSuffixes) {
        if (name == levelName) {
            return eventTag + std::string(suffix);
        }
    }
    return eventTag + std::string(kDefaultSuffix);
}

void UI_Umeng::PageBegin(const std::string& levelName) {
    const std::string eventName = EventName(levelName);
    engine::Log::Info("UI_Umeng:PageBegin({})", eventName);
    // Fetched again for each event, so the handle stored by Start is not relied on here.
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::PageBegin, eventName);
}
