/*
 * Turns an RGBA picture into a PNG file without compressing it. Encode lays the rows out with
 * their filter bytes, wraps them in a zlib stream of stored blocks and puts that between the
 * header and end chunks; Write saves the result. The output is slightly larger than the raw
 * pixels, and no compression library is needed.
 */
#include "engine/backend/desktop/PngWriter.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

// PNG numbers are big-endian: 1280 (0x500) becomes 00 00 05 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The length counts the data alone, while the checksum covers the four type letters and the data,
// hence typeAt and the + 4.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4],
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + typeAt, data.size() + 4));
}

}  // namespace

// Packs a pixel as 0xRRGGBBAA. In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
// Coordinates are not checked, so they must lie inside the picture.
std::uint32_t RgbaImage::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t(pixels[i]) << 24) | (std::uint32_t(pixels[i + 1]) << 16) |
           (std::uint32_t(pixels[i + 2]) << 8) | pixels[i + 3];
}

// Works a byte at a time from a table built on the first call. The complement on entry undoes the
// one on return, so passing an earlier result as crc continues that checksum over more bytes.
std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at every step keeps both sums below 65521, so they cannot overflow and each
        // fits its 16-bit half.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw std::runtime_error("malformed image for PNG");

    // Filter byte 0 (none) before each row.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* row = image.pixels.data() + y * stride;
        raw.insert(raw.end(), row, row + stride);
    }

    std::vector<std::uint8_t> zlib{0x78, 0x01};
    constexpr std::size_t MAX_BLOCK = 65535;
    std::size_t at = 0;
    // A stored block gives its length in 16 bits, so longer data is split: 70000 bytes become
    // blocks of 65535 and 4465. Each starts with a flag byte, 1 on the last block, then the length
    // and its complement, low byte first; 4465 (0x1171) is written 71 11 8E EE.
    do {
        const std::size_t len = std::min(MAX_BLOCK, raw.size() - at);
        const bool last = at + len == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(len));
        zlib.push_back(static_cast<std::uint8_t>(len >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~len));
        zlib.push_back(static_cast<std::uint8_t>(~len >> 8));
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + len);
        at += len;
    } while (at < raw.size());
    // The zlib checksum covers the filtered rows, not the block headers, and is big-endian unlike
    // the block lengths.
    PutU32(zlib, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", {});
    return out;
}

void PngWriter::Write(const RgbaImage& image, const std::filesystem::path& file) {
    // Encoding comes before the file is opened, so a malformed image throws without truncating an
    // existing file.
    const std::vector<std::uint8_t> bytes = Encode(image);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out errors, such as a full disk, that buffered writes would
        // otherwise hide until the stream closes.
        if (out && out.flush()) return;
    }
    // The stream has closed by now, which some systems require before a file can be removed. A
    // failed removal is ignored so that the caller hears of the write error.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw std::runtime_error("cannot write '" + file.string() + "'");
}

}  // namespace engine
