/*
 * Checks the PNG writer by decoding its output with a small reader written here and comparing the
 * result with the input. The reader borrows the writer's own checksum functions, so a separate
 * test pins those to known values; without it, a wrong checksum could agree with itself. The last
 * test covers input and paths that must throw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>

#include "engine/backend/desktop/PngWriter.h"

namespace {

// PNG integers are big-endian: the bytes 0, 0, 1, 44 give 300.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

// Reads back what the writer makes (stored deflate blocks only), checking
// every chunk's CRC and the zlib checksum on the way.
engine::RgbaImage Decode(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    engine::RgbaImage image;
    std::vector<std::uint8_t> zlib;
    // A chunk is length, type, data and CRC, four bytes each besides the data, so 12 is the size
    // of an empty one.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = ReadU32(&png[at]);
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        // The CRC covers the type and the data but not the length field.
        EXPECT_EQ(ReadU32(data + length), engine::PngWriter::Crc32(&png[at + 4], length + 4))
            << type;
        if (type == "IHDR") {
            image.width = static_cast<int>(ReadU32(data));
            image.height = static_cast<int>(ReadU32(data + 4));
            // Eight bits a channel and colour type 6 (RGBA), which the four bytes a pixel below
            // rely on.
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 6);
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data, data + length);
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header.
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = zlib[at] & 1;
        EXPECT_EQ(zlib[at] >> 1, 0) << "only stored blocks are expected";
        // Unlike the chunk fields, a stored block's length is little-endian; its bitwise
        // complement follows, making a five-byte block header.
        const std::size_t len = zlib[at + 1] | (zlib[at + 2] << 8);
        EXPECT_EQ(len ^ 0xFFFF, std::size_t(zlib[at + 3] | (zlib[at + 4] << 8)));
        raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + len);
        at += 5 + len;
    }
    EXPECT_EQ(ReadU32(&zlib[at]), engine::PngWriter::Adler32(raw.data(), raw.size()));
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with a filter byte, 0 for none, so a 300-pixel row takes 1201 bytes.
        EXPECT_EQ(raw[y * (stride + 1)], 0);
        const auto* row = &raw[y * (stride + 1) + 1];
        image.pixels.insert(image.pixels.end(), row, row + stride);
    }
    return image;
}

TEST(PngWriterTest, KnownChecksums) {
    const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(engine::PngWriter::Crc32(iend, 4), 0xAE426082u);
    const std::uint8_t wiki[] = {'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a'};
    EXPECT_EQ(engine::PngWriter::Adler32(wiki, sizeof wiki), 0x11E60398u);
}

TEST(PngWriterTest, RoundTripsSmallAndMultiBlockImages) {
    // 1x1, and one whose data spans several 64 KiB deflate blocks.
    for (const glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(300, 200)}) {
        engine::RgbaImage image;
        image.width = size.x;
        image.height = size.y;
        // The larger image makes 240,000 bytes, and a stored block holds at most 65,535. The i / 7
        // term stops the pattern repeating every 256 bytes.
        for (int i = 0; i < size.x * size.y * 4; ++i)
            image.pixels.push_back(static_cast<std::uint8_t>(i * 31 + i / 7));
        const engine::RgbaImage back = Decode(engine::PngWriter::Encode(image));
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_EQ(back.pixels, image.pixels);
    }
}

TEST(PngWriterTest, BadImageOrPathThrowsAndLeavesNoFile) {
    engine::RgbaImage wrong;
    wrong.width = 2;
    wrong.height = 2;
    // A 2x2 image needs 16 bytes.
    wrong.pixels.resize(3);
    EXPECT_THROW(engine::PngWriter::Encode(wrong), std::runtime_error);

    engine::RgbaImage fine;
    fine.width = fine.height = 1;
    fine.pixels = {1, 2, 3, 4};
    const auto missing =
        std::filesystem::temp_directory_path() / "no-such-folder-purlocat" / "a.png";
    EXPECT_THROW(engine::PngWriter::Write(fine, missing), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
