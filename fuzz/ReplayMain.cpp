// The fuzz driver for GCC builds (no libFuzzer): replays every corpus file
// given, then feeds the target bounded random mutations of them (bit flips,
// byte changes, insertions, deletions, repeated and spliced chunks) until a
// time or run budget is spent. An input that kills the process is written to
// fuzz-crash-<pid> in the working folder first, so it can be replayed.
//
//   fuzz_<target> [--seconds S] [--runs N] [--seed N] [--max-len N] CORPUS...
// CORPUS is a file or a folder of files. Exits 0 when every run returned.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input being run, for the crash handler.
const Bytes* current = nullptr;
// main completes the name before it installs the handlers, so that no formatting is needed inside
// a signal handler.
char crashFile[64] = "fuzz-crash";

// Runs inside a signal handler, possibly with a broken heap, so it keeps to plain calls such as
// open, write and close and allocates nothing. Streams, strings or printf here could deadlock or
// fail again.
void SaveCurrentInput(int signal) {
    if (current != nullptr) {
        const int fd = open(crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const ssize_t ignored = write(fd, current->data(), current->size());
            (void)ignored;
            close(fd);
        }
        const char note[] = "fuzz: the input that failed is in ";
        const ssize_t a = write(2, note, sizeof note - 1);
        const ssize_t b = write(2, crashFile, std::strlen(crashFile));
        const ssize_t c = write(2, "\n", 1);
        (void)a, (void)b, (void)c;
    }
    ::signal(signal, SIG_DFL);
    // With the default action restored, raising the signal again ends the process by that same
    // signal, so the caller sees a crash and not a normal exit.
    raise(signal);
}

Bytes ReadFile(const std::filesystem::path& path, std::size_t maxLength) {
    std::ifstream file(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Longer files are cut, not skipped, so a corpus input may be only the start of its file.
    if (bytes.size() > maxLength) bytes.resize(maxLength);
    return bytes;
}

// The input must outlive the call, since the handler reads it through this pointer. Clearing it
// afterwards means that a failure between runs saves no unrelated input.
void Run(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

// Byte values that tend to find the edges of parsers.
constexpr const char* TOKENS[] = {
    "0",    "-1",   "1e308",   "-1e308",  "nan", "inf", "2147483647", "9223372036854775807",
    "\"",   "[",    "]",       "{",       "}",   ",",   ":",          "\n",
    "null", "true", "\\u0000", "\xff\xfe"};

// The same seed, length limit and corpus order give the same inputs again, as all choices come
// from one generator.
class Mutator {
  public:
    Mutator(unsigned seed, std::size_t longest) : random(seed), maxLength(longest) {}

    // Stacks one to eight changes on a copy of a random corpus entry, or on an empty input when
    // there is no corpus. Insertions may pass maxLength on the way, so the cut comes last.
    Bytes Mutate(const std::vector<Bytes>& corpus) {
        Bytes input = corpus.empty() ? Bytes() : corpus[Below(corpus.size())];
        const int steps = 1 + static_cast<int>(Below(8));
        for (int step = 0; step < steps; ++step) MutateOnce(input, corpus);
        if (input.size() > maxLength) input.resize(maxLength);
        return input;
    }

  private:
    // Picks from 0 to n - 1. It also returns 0 for n = 0, so callers must rule out an empty
    // container before indexing with the result.
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    }

    void MutateOnce(Bytes& input, const std::vector<Bytes>& corpus) {
        // The end counts as a position: with 3 bytes, at is 0 to 3, and 3 appends.
        const std::size_t at = Below(input.size() + 1);
        switch (Below(8)) {
            case 0:  // flip a bit
                if (!input.empty()) input[Below(input.size())] ^= 1u << Below(8);
                break;
            case 1:  // set a byte
                if (!input.empty())
                    input[Below(input.size())] = static_cast<std::uint8_t>(Below(256));
                break;
            case 2:  // insert a byte
                input.insert(input.begin() + static_cast<long>(at),
                             static_cast<std::uint8_t>(Below(256)));
                break;
            case 3: {  // delete a run
                if (input.empty()) break;
                const std::size_t from = Below(input.size());
                // The run stays inside the input: with 10 bytes and from = 7, min(16, 3) is 3, so
                // count is 1 to 3 and the run ends at 10 at the latest.
                const std::size_t count = 1 + Below(std::min<std::size_t>(16, input.size() - from));
                input.erase(input.begin() + static_cast<long>(from),
                            input.begin() + static_cast<long>(from + count));
                break;
            }
            case 4: {  // insert a token
                const std::string token = TOKENS[Below(std::size(TOKENS))];
                input.insert(input.begin() + static_cast<long>(at), token.begin(), token.end());
                break;
            }
            case 5: {  // repeat a chunk
                if (input.empty()) break;
                const std::size_t from = Below(input.size());
                const std::size_t count = 1 + Below(std::min<std::size_t>(64, input.size() - from));
                // Copied out first, because a vector must not be given a range of its own elements
                // to insert.
                const Bytes chunk(input.begin() + static_cast<long>(from),
                                  input.begin() + static_cast<long>(from + count));
                // The length is tested before each insertion, so the last one can pass maxLength
                // by up to a chunk; Mutate cuts that off.
                for (std::size_t times = 1 + Below(8); times > 0 && input.size() < maxLength;
                     --times)
                    input.insert(input.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                break;
            }
            case 6: {  // splice in part of another input
                if (corpus.empty()) break;
                const Bytes& other = corpus[Below(corpus.size())];
                if (other.empty()) break;
                const std::size_t from = Below(other.size());
                const std::size_t count = 1 + Below(other.size() - from);
                // No copy is needed here: other belongs to the corpus, while input is Mutate's own
                // copy.
                input.insert(input.begin() + static_cast<long>(at),
                             other.begin() + static_cast<long>(from),
                             other.begin() + static_cast<long>(from + count));
                break;
            }
            default:  // cut the end
                // at is never above the size, so this only shortens the input, possibly to nothing
                // or not at all.
                input.resize(at);
                break;
        }
    }

    std::mt19937 random;
    std::size_t maxLength;
};

}  // namespace

// Reads the options, loads the corpus, runs it unchanged and then runs mutations until a budget
// ends. It returns 2 when a source is neither a folder nor a regular file.
int main(int argc, char** argv) {
    double seconds = 0.0;
    long runs = -1;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    std::size_t maxLength = 64 * 1024;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, falls through to the final branch and is taken
        // as a corpus path.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--runs" && hasValue) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--max-len" && hasValue) {
            maxLength = std::strtoul(argv[++i], nullptr, 10);
        } else {
            sources.emplace_back(arg);
        }
    }
    std::snprintf(crashFile, sizeof crashFile, "fuzz-crash-%d", static_cast<int>(getpid()));
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        ::signal(signal, SaveCurrentInput);

    std::vector<Bytes> corpus;
    for (const auto& source : sources) {
        std::error_code error;
        if (std::filesystem::is_directory(source, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(source, error))
                if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path(), maxLength));
        } else if (std::filesystem::is_regular_file(source, error)) {
            corpus.push_back(ReadFile(source, maxLength));
        } else {
            std::fprintf(stderr, "fuzz: no corpus at %s\n", source.c_str());
            return 2;
        }
    }
    // The empty input comes first; its data pointer may be null, which a target has to accept with
    // size 0.
    Run(Bytes());
    for (const Bytes& input : corpus) Run(input);

    Mutator mutator(seed, maxLength);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long done = 0;
    // With neither budget set (runs = -1, seconds = 0) the second test fails at once, so the
    // corpus is only replayed. With --runs 100 alone the clock is ignored; with both set,
    // whichever runs out first ends the loop.
    while ((runs < 0 || done < runs) && (seconds <= 0.0 ? runs >= 0 : true) &&
           (seconds <= 0.0 || std::chrono::steady_clock::now() < end)) {
        Run(mutator.Mutate(corpus));
        ++done;
    }
    // The seed is printed because by default it is random, and --seed needs it to repeat the run.
    std::printf("fuzz: %zu corpus inputs replayed, %ld mutated inputs run (seed %u)\n",
                corpus.size(), done, seed);
    return 0;
}
