#include "content/menu/CarPaints.h"

#include "engine/render/Color.h"

#include <algorithm>

namespace {

using engine::Color;

constexpr glm::vec4 kNoGlow{0.0f, 0.0f, 0.0f, 1.0f};

// The default colours of a fresh installation use indices up to 16. The last three glow: their
// emission shows even in the shade of the showroom.
const std::array<CarPaints::Paint, CarPaints::kCount> kPaints{{
    {Color::Rgb(0xF2F2F2), kNoGlow, 1500.0f},               // white
    {Color::Rgb(0x151618), kNoGlow, 1500.0f},               // black
    {Color::Rgb(0xC8102E), kNoGlow, 2000.0f},               // red
    {Color::Rgb(0x1F4E9C), kNoGlow, 2000.0f},               // blue
    {Color::Rgb(0xF2B705), kNoGlow, 2000.0f},               // yellow
    {Color::Rgb(0x9EA3A8), kNoGlow, 2000.0f},               // silver
    {Color::Rgb(0x2E8B57), kNoGlow, 2000.0f},               // green
    {Color::Rgb(0xF07A24), kNoGlow, 2500.0f},               // orange
    {Color::Rgb(0x6A1B9A), kNoGlow, 2500.0f},               // purple
    {Color::Rgb(0x1B998B), kNoGlow, 2500.0f},               // teal
    {Color::Rgb(0x3A3F45), kNoGlow, 2500.0f},               // graphite
    {Color::Rgb(0x5DADE2), kNoGlow, 2500.0f},               // sky
    {Color::Rgb(0x6D1A36), kNoGlow, 3000.0f},               // wine
    {Color::Rgb(0x9BD22E), kNoGlow, 3000.0f},               // lime
    {Color::Rgb(0xE85D9A), kNoGlow, 3000.0f},               // pink
    {Color::Rgb(0xC9A227), Color::Rgb(0x1A1405), 4000.0f},  // gold, a faint warmth
    {Color::Rgb(0x14213D), kNoGlow, 3000.0f},               // navy
    {Color::Rgb(0x39FF14), Color::Rgb(0x0F4A08), 6000.0f},  // neon green
    {Color::Rgb(0xFF2E88), Color::Rgb(0x4A0A26), 6000.0f},  // neon pink
    {Color::Rgb(0x00B4FF), Color::Rgb(0x003A55), 6000.0f},  // electric blue
}};

}  // namespace

const std::array<CarPaints::Paint, CarPaints::kCount>& CarPaints::All() { return kPaints; }

const CarPaints::Paint& CarPaints::At(int index) {
    return kPaints[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kCount) - 1))];
}
