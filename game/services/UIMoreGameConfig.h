#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/services/SpreadUIData.h"

/// Holds the list of the makers' other apps that the more-games row, panel and popups and the exit dialog
/// promote. Read once, on first use, and shared by every reader for the rest of the run (the holder is
/// kept across scene loads). Reach it through `UIMoreGameConfig::Instance()`.
class UIMoreGameConfig : public Singleton<UIMoreGameConfig> {
public:
    enum class Config { Oppo = 0, Vivo = 1, XiaoMi = 2 };

    /// Where the list is read from, whatever the store.
    static constexpr const char* kConfigPath = "Config/Oppo/SpreadUIConfig";

    /// Editor-set; nothing reads it: every build reads kConfigPath.
    Config CurrentConfig = Config::Oppo;

    /// The promoted apps, loaded on first use. A resource that is missing or malformed is logged as an
    /// error and gives an empty list for the rest of the run; entries without a name or with an invalid
    /// package name are dropped (logged).
    const std::vector<SpreadUINode>& SpreadUIList();

    /// The entries of `list` worth promoting: a non-empty Name and a valid Android package name.
    static std::vector<SpreadUINode> UsableEntries(std::vector<SpreadUINode> list);

    /// 0 to n - 1 in a uniformly random order (for m from n down to 2, the element at m - 1 swaps with one
    /// at a random place below m), and a random index below n (n > 0). Which apps are shown where is
    /// presentation only, so these draw from the engine's effects stream: the game's own draws, and the
    /// seeded runs built on them, stay the same whatever is promoted.
    static std::vector<int> ShuffledOrder(int n);
    static int RandomIndex(int n);

protected:
    void Awake() override;

private:
    std::string _configPath;
    std::optional<std::vector<SpreadUINode>> _spreadUIList;
};
