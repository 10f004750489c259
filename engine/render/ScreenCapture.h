#pragma once

#include "engine/render/PngFile.h"

#include <filesystem>

namespace engine {

/// Screenshots from anywhere (the script runner, a developer key): the render system's picture of
/// the screen now, interface included, to a PNG file.
class ScreenCapture {
public:
    /// Fails with a message (also logged) when there is no render system or no graphics.
    static PngFile::WriteResult CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine
