/*
 * Settles the font directory once for the shared library, then opens each face at its first
 * request and keeps the outcome, good or bad, in that face's slot.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"

#include <cstdlib>

namespace engine {

FontLibrary& FontLibrary::shared() {
    static FontLibrary library = [] {
        const char* env = std::getenv("PARKLINE_FONT_DIR");
        // An empty variable counts as unset.
        const std::filesystem::path dir = env && *env ? env : kSystemDirectory;
        return FontLibrary(dir / kRegularFile, dir / kBoldFile);
    }();
    return library;
}

FontLibrary::FontLibrary(std::filesystem::path regularPath, std::filesystem::path boldPath) {
    regular_.path = std::move(regularPath);
    bold_.path = std::move(boldPath);
}

FontLibrary::~FontLibrary() = default;

const Font* FontLibrary::Get(FontStyle style) const {
    const Slot& s = slot(style);
    if (!s.tried) {
        // Marked before the load and whatever its result, so a face that failed is not opened and
        // logged again by each later call.
        s.tried = true;
        std::string error;
        s.font = Font::Load(s.path, error);
        if (!s.font) Log::Error("Fonts: " + error + " (install fonts-dejavu-core); text is measured roughly and not drawn");
    }
    return s.font.get();
}

}  // namespace engine
