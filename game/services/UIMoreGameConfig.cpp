#include "game/services/UIMoreGameConfig.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ConfigManagerByJson.h"

namespace {

// An Android package name as the host accepts one: two or more dot-separated parts of ASCII letters,
// digits and '_', each starting with a letter; 255 bytes at most.
bool IsPackageName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (name.empty() || name.size() > 255) {
        return false;
    }
    int parts = 0;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view part = name.substr(start, dot - start);
        if (part.empty() || !letter(part.front())) {
            return false;
        }
        for (const char c : part) {
            if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') {
                return false;
            }
        }
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

}  // namespace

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
        if (!IsPackageName(node.Packname)) {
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
