/*
 * Checks a user-supplied path and reads it whole into memory under a size limit. ReadInputFile
 * runs InputFileProblem first and turns its message into an exception, then enforces the limit
 * again while reading. The second check matters for pipes, whose length is unknown, and for files
 * that grow after the first.
 */
#include "engine/platform/InputFile.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

std::optional<std::string> InputFileProblem(const std::filesystem::path& file,
                                            std::uintmax_t maxBytes, const std::string& what) {
    const std::string named = what + " '" + file.string() + "'";
    std::error_code error;
    // Follows links, so /dev/stdin reads as whatever the shell connected.
    const auto status = std::filesystem::status(file, error);
    // Tested before the error code, which may be set for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found) return named + " does not exist";
    if (error) return named + " cannot be read: " + error.message();
    if (status.type() == std::filesystem::file_type::fifo) return std::nullopt;
    if (status.type() == std::filesystem::file_type::directory) return named + " is a directory";
    if (status.type() != std::filesystem::file_type::regular)
        return named + " is neither a regular file nor a pipe";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return named + " cannot be read: " + error.message();
    if (size > maxBytes) return named + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
}

std::string ReadInputFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                          const std::string& what) {
    if (auto problem = InputFileProblem(file, maxBytes, what)) throw InputFileError(*problem);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw InputFileError(what + " '" + file.string() + "' cannot be opened");
    std::string text;
    std::vector<char> chunk(64 * 1024);
    // A short final read sets the fail state but still delivers bytes, so gcount keeps the loop
    // going for the tail: 150000 bytes arrive as 65536, 65536 and 18928, and the next read yields
    // 0 and ends it.
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           stream.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        // A pipe has no size to check up front.
        if (text.size() > maxBytes)
            throw InputFileError(what + " '" + file.string() + "' is larger than " +
                                 std::to_string(maxBytes) + " bytes");
    }
    // Reaching the end also sets the fail state, so only bad() tells a real read error apart.
    if (stream.bad()) throw InputFileError(what + " '" + file.string() + "' cannot be read");
    return text;
}

}  // namespace engine
