/*
 * Keeps audio clips as binary files in one folder, one file per clip name. Both directions start
 * from FileFor, which turns the name into a path or refuses it with an empty one. Store checksums
 * the samples, writes header and samples to a temporary file and renames that over the final one.
 * Load reads the whole file into memory, walks the header in the same order, and builds a clip
 * only once version, size and checksum agree. Failures come back as nullptr or false, so callers
 * need a way to go on without the cache.
 */
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The layout: magic, layout number, version length and text, sample rate,
// sample count, checksum, then the float samples in the machine's own order
// (the cache never leaves the machine; another order fails the magic).
constexpr std::array<char, 4> MAGIC = {'P', 'C', 'L', 'P'};
// Load refuses a file with another number here, so raise it whenever the order or size of a header
// field changes.
constexpr std::uint32_t LAYOUT = 1;
constexpr std::uint32_t MAX_VERSION_LENGTH = 256;

// Whole words go first, then the leftover bytes singly: 20 bytes make two words and four single
// steps. Store and Load must hash the same byte range, or every stored clip counts as damaged.
std::uint64_t Checksum(const void* data, std::size_t bytes) {
    // FNV-1a over 64-bit words: fast enough to check a long loop at start-up.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        // Copied rather than cast, since the data need not be aligned for a 64-bit read.
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    for (; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    return hash;
}

// Reads fixed-size fields off the front of a byte buffer.
class Reader {
  public:
    // Keeps a reference, so the buffer must outlive the reader and stay unchanged.
    explicit Reader(const std::vector<char>& buffer) : bytes(buffer) {}
    template <typename T>
    bool Read(T& value) {
        return Take(&value, sizeof value);
    }
    bool Take(void* out, std::size_t count) {
        // Since at never passes the size, the subtraction cannot wrap, whereas at + count could. A
        // failed read moves nothing.
        if (bytes.size() - at < count) return false;
        std::memcpy(out, bytes.data() + at, count);
        at += count;
        return true;
    }
    bool Skip(std::size_t count) {
        if (bytes.size() - at < count) return false;
        at += count;
        return true;
    }
    std::size_t Left() const { return bytes.size() - at; }
    const char* Here() const { return bytes.data() + at; }

  private:
    const std::vector<char>& bytes;
    std::size_t at = 0;
};

bool ReadWholeFile(const std::filesystem::path& file, std::vector<char>& out) {
    // Opening at the end makes tellg give the file size; its failure value of -1 is caught along
    // with an empty file below.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path cacheFolder) : folder(std::move(cacheFolder)) {}

std::filesystem::path ClipCache::FileFor(const std::string& name) const {
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (!plain || folder.empty()) return {};
    return folder / (name + ".clip");
}

std::shared_ptr<const AudioClip> ClipCache::Load(const std::string& name,
                                                 std::string_view version) const {
    const std::filesystem::path file = FileFor(name);
    std::vector<char> buffer;
    if (file.empty() || !ReadWholeFile(file, buffer)) return nullptr;

    Reader reader(buffer);
    std::array<char, 4> magic{};
    std::uint32_t layout = 0, versionLength = 0;
    if (!reader.Take(magic.data(), magic.size()) || magic != MAGIC || !reader.Read(layout) ||
        layout != LAYOUT || !reader.Read(versionLength) || versionLength != version.size() ||
        reader.Left() < versionLength ||
        std::string_view(reader.Here(), versionLength) != version || !reader.Skip(versionLength)) {
        return nullptr;  // another maker's clip: not damaged, just not this one
    }
    std::int32_t rate = 0;
    std::uint64_t count = 0, checksum = 0;
    // The division comes first because count is read from the file and the product could wrap: a
    // count of 2^62 + 1 times 4 gives 4, which would match a file with one sample left.
    if (!reader.Read(rate) || rate <= 0 || !reader.Read(count) || !reader.Read(checksum) ||
        count > reader.Left() / sizeof(float) || reader.Left() != count * sizeof(float)) {
        Log::Warning("ClipCache: '" + file.string() + "' is damaged; the clip is made again");
        return nullptr;
    }
    std::vector<float> samples(count);
    // Cannot fail, as the bytes left were just shown to equal this size.
    reader.Take(samples.data(), count * sizeof(float));
    if (Checksum(samples.data(), count * sizeof(float)) != checksum) {
        Log::Warning("ClipCache: '" + file.string() + "' is damaged; the clip is made again");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(name, std::move(samples), rate);
}

bool ClipCache::Store(const AudioClip& clip, std::string_view version) const {
    const std::filesystem::path file = FileFor(clip.GetName());
    if (file.empty() || version.size() > MAX_VERSION_LENGTH) return false;

    const std::span<const float> samples = clip.GetSamples();
    const auto versionLength = static_cast<std::uint32_t>(version.size());
    const std::int32_t rate = clip.GetFrequency();
    const std::uint64_t count = samples.size();
    const std::uint64_t checksum = Checksum(samples.data(), samples.size_bytes());

    std::error_code error;
    // An error here is not checked, because a missing folder makes the stream below fail to open.
    std::filesystem::create_directories(folder, error);
    // Named for this process, so two games starting at once never write into
    // one temporary file.
    std::filesystem::path temporary = file;
    // Gives a name such as bark.clip.1234.tmp beside the final file, so the rename stays within
    // one folder.
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(MAGIC.data(), MAGIC.size());
        out.write(reinterpret_cast<const char*>(&LAYOUT), sizeof LAYOUT);
        out.write(reinterpret_cast<const char*>(&versionLength), sizeof versionLength);
        out.write(version.data(), static_cast<std::streamsize>(version.size()));
        out.write(reinterpret_cast<const char*>(&rate), sizeof rate);
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size_bytes()));
        // Pushes buffered bytes out so that a late write error shows in the check below; stream
        // errors stick, so that one check also covers the open and every write.
        out.flush();
        if (!out) {
            Log::Warning("ClipCache: cannot write '" + temporary.string() + "'");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Runs after the block has closed the stream, and replaces an older file of the same name.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Warning("ClipCache: cannot keep '" + file.string() + "': " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
