/*
 * Tests for the storage behind sprites and glyphs: the atlases, the bitmaps that hold their pixels
 * and the packer that hands out rectangles. Pictures are registered from small functions or blank
 * bitmaps, then read back from the page at the sprite's own texel offset, which checks placement
 * and content together. The memory tests go below that and ask the operating system whether a page
 * of RAM is in use, so there the order of asking and reading decides the result.
 */
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RectPacker.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

using namespace engine;

namespace {

// Coordinates count from the sprite's top-left texel, so -1 or the sprite's width reaches the
// border just outside the picture.
glm::vec4 PagePixel(const SpriteAtlas& atlas, const Sprite& s, int x, int y) {
    return atlas.page(static_cast<std::size_t>(s.page)).Pixel(s.texel.x + x, s.texel.y + y);
}

// Whether the memory page holding `p` is in RAM. Ask before reading untouched bytes: a read maps
// the shared zero page, which counts as present.
bool Resident(const uint8_t* p) {
    // mincore needs a start address on a page boundary, so the low bits are masked off: with
    // 4096-byte pages, 0x12345 becomes 0x12000. Only the lowest bit of the result is defined.
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~(pageSize - 1));
    unsigned char present = 0;
    EXPECT_EQ(::mincore(start, pageSize, &present), 0);
    return present & 1;
}

TEST(SpriteAtlas, ProceduralSpritesAreDrawnUprightWithARepeatedBorder) {
    Log::SetEcho(false);
    SpriteAtlas atlas;
    // Upper half red, lower half blue (the shader's y runs up).
    const Sprite* s = atlas.RegisterProcedural("flag", 8, 8, [](glm::vec2 p) {
        // The function sees y running up while page rows run down, so red, the high half, has to
        // come out at row 0.
        return p.y > 0.5f ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
    });
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size, glm::ivec2(8, 8));
    EXPECT_EQ(PagePixel(atlas, *s, 3, 0), glm::vec4(1, 0, 0, 1));   // top row
    EXPECT_EQ(PagePixel(atlas, *s, 3, 7), glm::vec4(0, 0, 1, 1));   // bottom row
    EXPECT_EQ(PagePixel(atlas, *s, 3, -1), glm::vec4(1, 0, 0, 1));  // border repeats the top edge
    EXPECT_EQ(PagePixel(atlas, *s, 8, 7), glm::vec4(0, 0, 1, 1));   // and the right edge
    // The uv starts at the picture itself and leaves the border outside.
    EXPECT_EQ(s->uvMin, glm::vec2(s->texel) / float(SpriteAtlas::kPageSize));
    EXPECT_EQ(atlas.Find("flag"), s);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(SpriteAtlas, ReplacingASpriteKeepsItsPointerAndBadSizesAreRefused) {
    Log::SetEcho(false);
    Log::Clear();
    SpriteAtlas atlas;
    const Sprite* first = atlas.RegisterProcedural("coin", 16, 16, [](glm::vec2) { return glm::vec4(1, 1, 0, 1); });
    // Taken before the replacement, because a same-size redraw keeps the pointer and the version
    // is what shows that the page changed.
    const uint64_t version = atlas.pageVersion(0);
    const Sprite* same = atlas.RegisterProcedural("coin", 16, 16, [](glm::vec2) { return glm::vec4(0, 1, 0, 1); });
    EXPECT_EQ(same, first);
    EXPECT_GT(atlas.pageVersion(0), version);
    EXPECT_EQ(PagePixel(atlas, *same, 5, 5), glm::vec4(0, 1, 0, 1));
    // The new picture is too big for the old 16x16 place, yet holders of the pointer must still
    // see it. They have to read size and position again, as those change behind the same pointer.
    const Sprite* bigger = atlas.RegisterProcedural("coin", 32, 24, [](glm::vec2) { return glm::vec4(1); });
    EXPECT_EQ(bigger, first);
    EXPECT_EQ(bigger->size, glm::ivec2(32, 24));

    EXPECT_EQ(atlas.Register("empty", Bitmap()), nullptr);
    // A refused sprite gives null, logs its name and size, and leaves no entry behind for Find.
    EXPECT_EQ(atlas.RegisterProcedural("huge", 5000, 10, [](glm::vec2) { return glm::vec4(1); }), nullptr);
    EXPECT_TRUE(Log::Contains("sprite \"huge\" is 5000x10"));
    EXPECT_EQ(atlas.Find("huge"), nullptr);
}

TEST(SpriteAtlas, AFullPageOpensANewOne) {
    SpriteAtlas atlas;
    // Two such pictures need 1800 texels side by side or stacked, more than one page has, so the
    // second goes to page 1.
    const Sprite* a = atlas.Register("a", Bitmap(900, 900));
    const Sprite* b = atlas.Register("b", Bitmap(900, 900));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(b->page, 1);
    EXPECT_EQ(atlas.pageCount(), 2u);
}

// An atlas page is a few MB of which a session fills the top; the rows no picture reaches must
// cost nothing, and must still read as clear.
TEST(AtlasMemory, RowsNoPictureReachesStayOutOfMemoryAndReadAsZero) {
    SpriteAtlas sprites;
    const Sprite* coin = sprites.RegisterProcedural("coin", 16, 16, [](glm::vec2) { return glm::vec4(1, 1, 0, 1); });
    ASSERT_NE(coin, nullptr);
    const Bitmap& page = sprites.page(0);
    // Four bytes per pixel; the cast makes the offset a size_t product instead of an int one.
    const uint8_t* lastRow = page.bytes().data() + static_cast<std::size_t>(page.height() - 1) * page.width() * 4;
    // The top of the page has been written, so this shows that Resident can answer true and gives
    // the false below its meaning.
    EXPECT_TRUE(Resident(page.bytes().data()));
    // Has to stay ahead of the scan that follows, which touches the row.
    EXPECT_FALSE(Resident(lastRow));
    EXPECT_TRUE(std::all_of(lastRow, lastRow + page.width() * 4, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(PagePixel(sprites, *coin, 3, 3), glm::vec4(1, 1, 0, 1));

    const Font* font = FontLibrary::shared().Get(FontStyle::Normal);
    ASSERT_NE(font, nullptr);
    GlyphAtlas glyphs;
    const GlyphAtlas::Entry& a = glyphs.Get(FontStyle::Normal, *font, font->GlyphIndex(U'a'));
    ASSERT_GT(a.size.x, 0);
    const uint8_t* field = glyphs.pixels().data();
    // The glyph page holds one byte per texel, so the row offset has no factor of four.
    const uint8_t* bottom = field + static_cast<std::size_t>(GlyphAtlas::kPageSize - 1) * GlyphAtlas::kPageSize;
    EXPECT_FALSE(Resident(bottom));
    EXPECT_TRUE(std::all_of(bottom, bottom + GlyphAtlas::kPageSize, [](uint8_t b) { return b == 0; }));
    // The glyph is there: its field rises above the outline (128) somewhere.
    uint8_t peak = 0;
    // Steps through the glyph's rectangle with the page width as stride. The earlier assertion
    // that its width is above 0 matters here: on an empty range max_element returns the end, which
    // must not be read.
    for (int y = 0; y < a.size.y; ++y) {
        const uint8_t* row = field + static_cast<std::size_t>(a.texel.y + y) * GlyphAtlas::kPageSize + a.texel.x;
        peak = std::max(peak, *std::max_element(row, row + a.size.x));
    }
    EXPECT_GT(peak, 128);
}

TEST(AtlasMemory, PicturesOfEverySizeStartClearAndCopyWhole) {
    // From 4 bytes up to 1024 x 1024 x 4 = 4194304 bytes, so tiny and large buffers are held to
    // the same rules.
    for (const glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(7, 3), glm::ivec2(300, 300), glm::ivec2(1024, 1024)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Bitmap image(size.x, size.y);
        ASSERT_EQ(image.bytes().size(), static_cast<std::size_t>(size.x) * size.y * 4);
        EXPECT_TRUE(std::all_of(image.bytes().begin(), image.bytes().end(), [](uint8_t b) { return b == 0; }));
        // The last pixel is the last four bytes of the buffer, so a copy that stopped short would
        // miss it.
        image.SetPixel(size.x - 1, size.y - 1, glm::vec4(1, 0.5f, 0, 1));
        Bitmap copy = image;
        EXPECT_EQ(copy.bytes(), image.bytes());
        EXPECT_EQ(copy.Pixel(size.x - 1, size.y - 1), image.Pixel(size.x - 1, size.y - 1));
        image = Bitmap(2, 2);  // the old bytes go back; the copy keeps its own
        EXPECT_EQ(copy.Pixel(size.x - 1, size.y - 1).r, 1.0f);
    }
}

TEST(RectPacker, EntriesNeverOverlapAndAFullPageSaysSo) {
    RectPacker packer(64);
    std::vector<std::pair<glm::ivec2, glm::ivec2>> placed;
    // The areas add up to 1777 of 4096, so all must fit. The 64-wide entry takes a full row, and
    // 20x10 comes twice to show that equal sizes get separate places.
    const glm::ivec2 sizes[] = {{20, 10}, {20, 12}, {30, 10}, {10, 30}, {64, 8}, {5, 5}, {20, 10}};
    for (glm::ivec2 s : sizes) {
        auto at = packer.Pack(s.x, s.y);
        ASSERT_TRUE(at);
        EXPECT_LE(at->x + s.x, 64);
        EXPECT_LE(at->y + s.y, 64);
        for (const auto& [p, q] : placed) {
            // Two rectangles are apart if one ends before or where the other starts on either
            // axis. Touching is allowed: 20 wide at x 0 and another at x 20 gives 20 >= 20.
            const bool apart = at->x >= p.x + q.x || p.x >= at->x + s.x || at->y >= p.y + q.y || p.y >= at->y + s.y;
            EXPECT_TRUE(apart);
        }
        placed.emplace_back(*at, s);
    }
    // Refused while there is still room: one is wider than the page, the other has no width.
    EXPECT_FALSE(packer.Pack(65, 1));
    EXPECT_FALSE(packer.Pack(0, 4));
    // Ends after at most 16 successes, since each takes 256 of the 4096 texels. The request after
    // it checks that a full page keeps refusing.
    while (packer.Pack(16, 16)) {}
    EXPECT_FALSE(packer.Pack(16, 16));
}

}  // namespace
