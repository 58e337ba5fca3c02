#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/net/Json.h"

/// One promoted app of the makers: its display names, its store package and its icon.
struct SpreadUINode {
    /// Chinese display name; also the key a tapped item is matched by, so names are unique.
    std::string Name;
    /// English display name.
    std::string GlobalName;
    /// Android package name, handed to the host's RateUs.
    std::string Packname;
    /// Icon sprite name; the icon is the sprite resource IconPath().
    std::string Sprite;

    /// "Sprite/" + Sprite.
    std::string IconPath() const { return "Sprite/" + Sprite; }
    /// Name in Chinese, GlobalName in English.
    const std::string& DisplayName(bool chinese) const { return chinese ? Name : GlobalName; }
};

/// The promoted-apps configuration as it is stored ("Config/Oppo/SpreadUIConfig").
struct SpreadUIData {
    /// In the panel's display order.
    std::vector<SpreadUINode> SpreadUIList;
};

template <>
struct engine::JsonFields<SpreadUINode> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("Name", &SpreadUINode::Name), engine::Field("GlobalName", &SpreadUINode::GlobalName),
        engine::Field("Packname", &SpreadUINode::Packname), engine::Field("Sprite", &SpreadUINode::Sprite));
};

template <>
struct engine::JsonFields<SpreadUIData> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("SpreadUIList", &SpreadUIData::SpreadUIList));
};
