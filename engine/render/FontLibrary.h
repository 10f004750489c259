#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };

/// The interface's typefaces: DejaVu Sans and DejaVu Sans Bold, which cover Latin-1, Latin
/// Extended-A (Turkish ğ ı İ ş) and Cyrillic. Loaded on first use.
class FontLibrary {
public:
    static constexpr const char* kSystemDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    /// The game's fonts, from $PARKLINE_FONT_DIR when set, else kSystemDirectory. One for the
    /// whole run (fonts are not scene state); main thread only.
    static FontLibrary& shared();

    FontLibrary(std::filesystem::path regularPath, std::filesystem::path boldPath);
    ~FontLibrary();

    /// Null when the face cannot be loaded: a clear error is logged once, and text is then
    /// measured with rough fixed metrics (see TextLayout) so layout goes on.
    const Font* Get(FontStyle style) const;

private:
    struct Slot {
        std::filesystem::path path;
        mutable std::unique_ptr<Font> font;
        mutable bool tried = false;
    };
    const Slot& slot(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }

    Slot regular_;
    Slot bold_;
};

}  // namespace engine
