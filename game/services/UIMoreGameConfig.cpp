#include "game/services/UIMoreGameConfig.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostLinks.h"
#include "game/core/ConfigManagerByJson.h"

void UIMoreGameConfig::Awake() {
    KeepOneAcrossScenes();
}

const std::vector<SpreadUINode>& UIMoreGameConfig::SpreadUIList() {
    if (_spreadUIList) {
        return *_spreadUIList;
    }
    _configPath = kConfigPath;
    // Set before reading: whatever happens below, every reader from now on gets this list.
    _spreadUIList.emplace();
    try {
        if (std::optional<SpreadUIData> data = ConfigManagerByJson::AnalysisJson<SpreadUIData>(_configPath)) {
            *_spreadUIList = UsableEntries(std::move(data->SpreadUIList));
        }
    } catch (const std::exception& e) {
        // The reader has logged the cause; nobody downstream is left half set up by it.
        engine::Log::Error("更多游戏列表读取失败，本次不推广任何应用: {}", e.what());
    }
    engine::Log::Info("更多游戏列表: {} 个应用", _spreadUIList->size());
    return *_spreadUIList;
}

std::vector<SpreadUINode> UIMoreGameConfig::UsableEntries(std::vector<SpreadUINode> list) {
    std::vector<SpreadUINode> kept;
    kept.reserve(list.size());
    for (SpreadUINode& node : list) {
        if (node.Name.empty()) {
            engine::Log::Warning("更多游戏列表: 丢弃没有名字的应用 (包名 '{}')", node.Packname);
            continue;
        }
        if (!engine::IsValidPackageName(node.Packname)) {
            engine::Log::Warning("更多游戏列表: 丢弃 {}，包名无效 '{}'", node.Name, node.Packname);
            continue;
        }
        kept.push_back(std::move(node));
    }
    return kept;
}

std::vector<int> UIMoreGameConfig::ShuffledOrder(int n) {
    std::vector<int> order(static_cast<size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    engine::Random& random = engine::Engine::Current()->effectsRandom();
    for (int m = n; m >= 2; --m) {
        std::swap(order[static_cast<size_t>(m - 1)], order[static_cast<size_t>(random.Range(0, m))]);
    }
    return order;
}

int UIMoreGameConfig::RandomIndex(int n) {
    return engine::Engine::Current()->effectsRandom().Range(0, n);
}
