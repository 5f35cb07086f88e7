/*
 * Exercises the two entry points for reading a bounded input file: InputFileProblem, which
 * describes why a path cannot be used, and ReadInputFile, which returns the content or throws
 * InputFileError. Each refused path goes through both, so the message and the exception stay in
 * step. Pipes get their own test, because their length is unknown until they are read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/InputFile.h"

namespace fs = std::filesystem;

namespace {

class InputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("purlocat-input-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(InputFileTest, OnlyRegularFilesWithinTheBoundAndPipesAreRead) {
    std::ofstream(dir / "small.txt") << "frames 1\n";
    std::ofstream(dir / "large.txt") << std::string(2000, 'x');
    struct Case {
        fs::path file;
        const char* problem;  // a part of the message; nullptr when readable
    };
    const Case cases[] = {
        {dir / "small.txt", nullptr},
        {dir / "large.txt", "larger than 1000 bytes"},
        {dir / "missing.txt", "does not exist"},
        {dir, "is a directory"},
        {"/dev/zero", "neither a regular file nor a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const auto problem = engine::InputFileProblem(c.file, 1000, "script");
        if (!c.problem) {
            // The streamed *problem is evaluated only when the expectation fails, so the empty
            // optional is not dereferenced on success.
            EXPECT_FALSE(problem.has_value()) << *problem;
            EXPECT_EQ(engine::ReadInputFile(c.file, 1000, "script"), "frames 1\n");
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find("script '" + c.file.string() + "'"), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_THROW(engine::ReadInputFile(c.file, 1000, "script"), engine::InputFileError);
    }
}

TEST_F(InputFileTest, APipeIsReadUpToTheBound) {
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(engine::InputFileProblem(pipe, 1000, "settings file").has_value());

    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread.
    auto write = [&](std::size_t bytes) {
        return std::thread([pipe, bytes] { std::ofstream(pipe) << std::string(bytes, '{'); });
    };
    std::thread small = write(999);
    EXPECT_EQ(engine::ReadInputFile(pipe, 1000, "settings file").size(), 999u);
    small.join();

    // More than the bound: refused once the bound is passed, not read to the end
    // (the writer then finds the pipe closed, which must not end the test).
    ::signal(SIGPIPE, SIG_IGN);
    // 1 << 20 is 1048576 bytes against a bound of 1000.
    std::thread endless = write(1 << 20);
    EXPECT_THROW(engine::ReadInputFile(pipe, 1000, "settings file"), engine::InputFileError);
    endless.join();
}

}  // namespace
