/*
 * Stores clips in a ClipCache on disk and loads them back, checking that a load gives either the
 * exact clip or null. A clip is looked up by name and maker version, with one file per name. Each
 * test works in its own temporary folder, and the helpers read and write raw bytes so that a
 * stored file can be damaged on purpose. Bad files, unsuitable names and unusable folders must all
 * lead to null or false.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::ClipCache;

namespace {

// Owns a new directory for the length of a test and removes it with all its contents at the end.
// Declare it before the caches that use its path.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a string that can
        // be changed and not a literal.
        std::string pattern = (fs::temp_directory_path() / "purlocat-clips-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Binary mode keeps the bytes untranslated. A file that can't be opened gives an empty vector,
// which the size check in the damage test would catch.
std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Samples whose bit patterns a careless writer or reader would change.
AudioClip Awkward() {
    // All values lie within -1 to 1, so the clip's own clamping leaves them alone. The rate is not
    // 44100, so a reader that ignored the stored rate would be noticed.
    return AudioClip("awkward",
                     {0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::denorm_min(), 0.1f,
                      -0.333333f, std::nextafter(1.0f, 0.0f), 0.5f},
                     22050);
}

// Compares bytes, since == holds 0.0f and -0.0f to be equal and would miss a lost sign. The counts
// are compared first, so memcmp never reads past the shorter clip.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    return a.GetSampleCount() == b.GetSampleCount() &&
           std::memcmp(a.GetSamples().data(), b.GetSamples().data(), a.GetSamples().size_bytes()) ==
               0;
}

TEST(ClipCacheTest, AStoredClipComesBackBitForBit) {
    TempFolder folder;
    const ClipCache cache(folder.path / "sounds");  // made on the first store
    const AudioClip clip = Awkward();
    EXPECT_EQ(cache.Load("awkward", "v1"), nullptr);
    ASSERT_TRUE(cache.Store(clip, "v1"));

    const auto back = cache.Load("awkward", "v1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "awkward");
    EXPECT_EQ(back->GetFrequency(), 22050);
    EXPECT_TRUE(SameSamples(*back, clip));
    // Another version of the maker never gets this one.
    EXPECT_EQ(cache.Load("awkward", "v2"), nullptr);
    // Storing again replaces the file and leaves no temporary behind.
    ASSERT_TRUE(cache.Store(clip, "v2"));
    EXPECT_NE(cache.Load("awkward", "v2"), nullptr);
    EXPECT_EQ(cache.Load("awkward", "v1"), nullptr);
    // Both versions were stored under the same file name, so exactly one entry is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path / "sounds"), {}), 1);
}

TEST(ClipCacheTest, ADamagedFileCountsAsMissing) {
    TempFolder folder;
    const ClipCache cache(folder.path);
    ASSERT_TRUE(cache.Store(Awkward(), "v1"));
    const fs::path file = cache.FileFor("awkward");
    const std::vector<char> good = ReadBytes(file);
    // The nine samples alone take 36 bytes. A larger file shows that there is a header too, and
    // that the fixed positions used below exist.
    ASSERT_GT(good.size(), 9 * sizeof(float));

    const struct {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"cut in the header", [](std::vector<char>& b) { b.resize(10); }},
        {"cut in the samples", [](std::vector<char>& b) { b.pop_back(); }},
        {"a byte too many", [](std::vector<char>& b) { b.push_back(0); }},
        {"a sample changed", [](std::vector<char>& b) { b[b.size() - 5] ^= 0x10; }},
        {"another magic", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"a version length past the end", [](std::vector<char>& b) { b[8] = '\x7f'; }},
        {"a sample count past the end",
         [](std::vector<char>& b) { b[4 + 4 + 4 + 2 + 4 + 7] = '\x7f'; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the good bytes, so damage does not add up from one case to the
        // next.
        std::vector<char> bytes = good;
        c.damage(bytes);
        WriteBytes(file, bytes);
        EXPECT_EQ(cache.Load("awkward", "v1"), nullptr);
    }
    // The good bytes load again, so the nulls above came from the damage and the cache does not
    // remember a failed load.
    WriteBytes(file, good);
    EXPECT_NE(cache.Load("awkward", "v1"), nullptr);
}

TEST(ClipCacheTest, NamesThatAreNotPlainFileNamesAndUnwritableFoldersAreNotCached) {
    TempFolder folder;
    const ClipCache cache(folder.path);
    for (const char* name : {"", "../escape", "a/b", ".hidden", "a b"}) {
        SCOPED_TRACE(name);
        // An empty path is how FileFor refuses a name; Store and Load then answer false and null
        // without touching the folder.
        EXPECT_TRUE(cache.FileFor(name).empty());
        EXPECT_FALSE(cache.Store(AudioClip(name, {0.5f}), "v1"));
        EXPECT_EQ(cache.Load(name, "v1"), nullptr);
    }
    EXPECT_TRUE(fs::is_empty(folder.path));

    // The folder's place is taken by a file.
    WriteBytes(folder.path / "taken", {'x'});
    // A directory can't be made where a regular file stands, so Store has to report failure.
    const ClipCache blocked(folder.path / "taken");
    EXPECT_FALSE(blocked.Store(Awkward(), "v1"));
    EXPECT_EQ(blocked.Load("awkward", "v1"), nullptr);
}

}  // namespace
