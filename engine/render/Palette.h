#pragma once

#include "engine/render/Color.h"

#include <glm/vec4.hpp>

namespace engine {

/// The game's default colours, so scenes and the interface read as one kit: a warm daylight sky,
/// mid-grey asphalt, saturated accents for the things a player must notice (spots, arrows, coins).
/// Content takes these unless it has a reason of its own.
struct Palette {
    // World
    static constexpr glm::vec4 skyTop = Color::Rgb(0x4A86C8);
    static constexpr glm::vec4 skyHorizon = Color::Rgb(0xCFE3F0);
    static constexpr glm::vec4 skyGround = Color::Rgb(0x8C8F88);
    static constexpr glm::vec4 sunLight = Color::Rgb(0xFFF4E0);
    static constexpr glm::vec4 ambientSky = Color::Rgb(0x9AB4CF);
    static constexpr glm::vec4 ambientGround = Color::Rgb(0x6B6656);
    static constexpr glm::vec4 asphalt = Color::Rgb(0x4A4D52);
    static constexpr glm::vec4 concrete = Color::Rgb(0xB9B5AC);
    static constexpr glm::vec4 grass = Color::Rgb(0x6E9E4A);
    static constexpr glm::vec4 lineWhite = Color::Rgb(0xF2F2EC);
    static constexpr glm::vec4 lineYellow = Color::Rgb(0xF2C230);
    static constexpr glm::vec4 obstacleOrange = Color::Rgb(0xF07A24);
    static constexpr glm::vec4 spotGreen = Color::Rgb(0x3CD070);
    static constexpr glm::vec4 arrowBlue = Color::Rgb(0x2F9BFF);
    static constexpr glm::vec4 glass = Color::Rgb(0x1E2A36);
    static constexpr glm::vec4 tyre = Color::Rgb(0x1C1C1E);
    static constexpr glm::vec4 chrome = Color::Rgb(0xC8CCD2);

    // Interface
    static constexpr glm::vec4 panel = Color::Rgb(0x1F2633);
    static constexpr glm::vec4 panelLight = Color::Rgb(0x2E3848);
    static constexpr glm::vec4 panelBorder = Color::Rgb(0x44526A);
    static constexpr glm::vec4 text = Color::Rgb(0xF4F6FA);
    static constexpr glm::vec4 textMuted = Color::Rgb(0xA3AEC2);
    static constexpr glm::vec4 accent = Color::Rgb(0xFFB627);
    static constexpr glm::vec4 positive = Color::Rgb(0x39C46A);
    static constexpr glm::vec4 negative = Color::Rgb(0xE5484D);
    static constexpr glm::vec4 coin = Color::Rgb(0xFFCC33);
    static constexpr glm::vec4 star = Color::Rgb(0xFFD23F);
    static constexpr glm::vec4 locked = Color::Rgb(0x6B7385);
};

}  // namespace engine
