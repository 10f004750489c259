#include "game/garage/PlateLettering.h"

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Lettering : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::FontLibrary::shared().Get(engine::FontStyle::Bold);
        ASSERT_NE(font, nullptr) << "the game's font must be installed";
    }

    PlateLettering::Geometry Build(const std::string& text) const { return PlateLettering::Build(*font, text, kArea); }

    static constexpr glm::vec2 kArea{0.46f, 0.085f};
    const engine::Font* font = nullptr;
};

TEST(PlateCharacters, DecodeUtf8AndDropControlsAndBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> characters;
    };
    const std::vector<Case> cases{
        {"AB 1", {'A', 'B', ' ', '1'}},
        {"ŞİĞ", {0x15E, 0x130, 0x11E}},
        {"ЖК", {0x416, 0x41A}},
        {"A\nB\t", {'A', 'B'}},
        {"\xFF" "A", {'A'}},     // an invalid lead byte
        {"A\xC3", {'A'}},        // cut off in the middle of a character
        {"\xE2\x82" "B", {'B'}},  // a three-byte character missing its last byte
    };
    for (const Case& c : cases) EXPECT_EQ(PlateLettering::Characters(c.text), c.characters) << c.text;
}

TEST_F(Lettering, AnyTextFitsThePlateAndFacesForward) {
    for (const std::string text : {"W", "PARK 42", "WWWWWWWWWW", "ЖЖЖ-ŞŞŞ"}) {
        const PlateLettering::Geometry g = Build(text);
        ASSERT_FALSE(g.positions.empty()) << text;
        EXPECT_EQ(g.normals.size(), g.positions.size());
        EXPECT_EQ(g.indices.size() % 6, 0u);
        for (const glm::vec3& p : g.positions) {
            EXPECT_LE(std::abs(p.x), kArea.x * 0.5f + 1e-4f) << text;
            EXPECT_LE(std::abs(p.y), kArea.y * 0.5f + 1e-4f) << text;
            EXPECT_EQ(p.z, 0.0f);
        }
        // Every triangle keeps the winding the renderer draws towards +Z (the same as the unit
        // quad's: counter-clockwise in the XY plane), mirrored line or not.
        for (std::size_t i = 0; i < g.indices.size(); i += 3) {
            const glm::vec3 a = g.positions[g.indices[i]], b = g.positions[g.indices[i + 1]], c = g.positions[g.indices[i + 2]];
            ASSERT_GT(glm::cross(b - a, c - a).z, 0.0f) << text << " triangle " << i / 3;
        }
    }
    // A long line is limited by the width, a short one by the height.
    EXPECT_NEAR(Build("WWWWWWWWWW").size.x, kArea.x, 0.01f);
    EXPECT_LT(Build("I").size.x, kArea.x * 0.3f);
}

TEST_F(Lettering, ReadsLeftToRightForSomeoneInFrontOfThePlate) {
    // In front of the plate a reader looks along -Z with -X on the right: the first character
    // sits at +X. The underscore is the lowest ink of "_I".
    const PlateLettering::Geometry g = Build("_I");
    const auto lowest = std::min_element(g.positions.begin(), g.positions.end(),
                                         [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
    EXPECT_GT(lowest->x, 0.0f);
}

TEST_F(Lettering, EmptyOrUnprintableTextDrawsNothingAndLongTextIsCut) {
    for (const std::string text : {"", "\n\t", "\xFF\xFE"}) EXPECT_TRUE(Build(text).positions.empty()) << text;
    const std::string sixteen(PlateLettering::kMaxCharacters, 'M');
    EXPECT_EQ(Build(sixteen + "MMMMMMMM").positions.size(), Build(sixteen).positions.size());
}

}  // namespace
