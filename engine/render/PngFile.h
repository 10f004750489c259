#pragma once

#include "engine/render/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// PNG files in and out.
class PngFile {
public:
    struct WriteResult {
        bool ok = false;
        std::string message;  ///< names the file; the reason on failure
    };
    struct ReadResult {
        std::optional<Bitmap> image;
        std::string message;
    };

    /// Writes the whole file or nothing: the PNG goes to a temporary file beside the target and is
    /// renamed over it, so a full disk never leaves a truncated picture under the real name.
    /// Missing parent directories are created.
    static WriteResult Write(const std::filesystem::path& path, const Bitmap& image);
    /// Any PNG (grey, palette, with or without alpha), as RGBA.
    static ReadResult Read(const std::filesystem::path& path);
};

}  // namespace engine
