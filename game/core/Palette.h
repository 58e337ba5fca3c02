#pragma once

#include "engine/core/Color.h"

/// The game's palette: the colours its art is drawn in (tools/art/artlib.py), for what code draws beside it.
namespace palette {
inline constexpr engine::Color kInk = engine::Color::Rgb(0x2b, 0x4a, 0x7a);  // outlines and text
inline constexpr engine::Color kSky = engine::Color::Rgb(0xd9, 0xf4, 0xff);
inline constexpr engine::Color kWhite = engine::Color::White();
}  // namespace palette
