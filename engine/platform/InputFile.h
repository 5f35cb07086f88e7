#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A file the user hands the game to read (a script, a settings file) that
// cannot be read as one.
class InputFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Input files are regular files or pipes (`/dev/stdin` under a shell pipe):
// a directory, a device such as /dev/zero or a socket is refused, and so is a
// regular file above `maxBytes`. Returns what is wrong with the file, or
// nullopt when it can be read; `what` names it in the message ("script").
std::optional<std::string> InputFileProblem(const std::filesystem::path& file,
                                            std::uintmax_t maxBytes, const std::string& what);

// The whole text of an input file; throws InputFileError when InputFileProblem
// finds one, when it cannot be opened, or when a pipe gives more than `maxBytes`.
std::string ReadInputFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                          const std::string& what);

}  // namespace engine
