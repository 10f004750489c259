/*
 * Converts between RGBA bitmaps and PNG files, reporting failures as messages in the result. Write
 * encodes in memory, writes a temporary file beside the target and renames it into place, so a
 * failed write leaves an existing picture as it was. Read loads the whole file, decodes it to four
 * channels and copies the pixels into a Bitmap.
 */
#include "engine/render/PngFile.h"

// Private copies of the codecs: nothing outside this file calls them, and other libraries of the
// game may carry their own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Callback for the encoder, which may deliver its output in several pieces; context is the vector
// that collects them.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

PngFile::WriteResult PngFile::Write(const std::filesystem::path& path, const Bitmap& image) {
    const std::string name = path.string();
    if (image.empty()) return {false, "cannot write " + name + ": the picture is empty"};
    std::vector<uint8_t> encoded;
    if (!stbi_write_png_to_func(Append, &encoded, image.width(), image.height(), 4, image.bytes().data(),
                                image.width() * 4))
        return {false, "cannot write " + name + ": PNG encoding failed"};

    // Stays clear when the path has no parent, so the check below passes for a bare file name.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return {false, "cannot write " + name + ": " + ec.message()};
    // Same directory as the target, so the rename stays within one file system.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return {false, "cannot write " + name + ": the file cannot be created"};
        out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
        // Pushes buffered bytes out now, so that a write error shows in the check below and not
        // unnoticed in the destructor.
        out.flush();
        if (!out) {
            // Closed before removal, because Windows refuses to delete a file that is open.
            out.close();
            std::filesystem::remove(temp, ec);
            return {false, "cannot write " + name + ": writing failed (disk full?)"};
        }
    }
    // Runs after the block above has closed the stream; an existing target is replaced.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // A separate code, so the clean-up cannot overwrite the rename error reported below.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return {false, "cannot write " + name + ": " + ec.message()};
    }
    return {true, "wrote " + name + " (" + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ")"};
}

PngFile::ReadResult PngFile::Read(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read " + name + ": no such file or no permission"};
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) return {std::nullopt, "cannot read " + name + ": the file is empty"};
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder expand every picture to RGBA; channels receives the file's own
    // count and is not used further.
    uint8_t* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
    if (!pixels) return {std::nullopt, "cannot read " + name + ": " + stbi_failure_reason()};
    Bitmap image(w, h);
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, image.bytes().begin());
    // The decoder allocated this buffer, so it is released through the library once the Bitmap has
    // its copy.
    stbi_image_free(pixels);
    return {std::move(image), "read " + name};
}

}  // namespace engine
