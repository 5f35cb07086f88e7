#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    std::uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

// Writes PNG files without zlib: the image data goes in stored (uncompressed)
// deflate blocks, which every PNG reader accepts. Screenshots are rare, so
// size does not matter.
class PngWriter {
  public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // Throws std::runtime_error when the image is malformed or the file cannot
    // be written; a partly written file is removed.
    static void Write(const RgbaImage& image, const std::filesystem::path& file);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
