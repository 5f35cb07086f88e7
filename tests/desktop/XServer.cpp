/*
 * Finds an X display for the tests or starts an Xvfb process to provide one. EnsureDisplay does
 * the work once and keeps the answer for later calls. The process id is shared with StopXvfb,
 * which runs at exit and after a failed attempt.
 */
#include "tests/desktop/XServer.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace desktop_test {

namespace {

pid_t xvfb = 0;

void StopXvfb() {
    // Zero means no child is running, so repeated calls do nothing.
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        xvfb = 0;
    }
}

bool DisplayAnswers() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::string StartXvfb() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Process 1000 tries display 280 first, then 287, so test processes running side by side
        // rarely collide.
        const int display = 80 + static_cast<int>((getpid() + attempt * 7) % 400);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        if (std::filesystem::exists(socket)) continue;
        const std::string name = ":" + std::to_string(display);
        const pid_t child = fork();
        if (child < 0) return "cannot fork for Xvfb";
        if (child == 0) {
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached when Xvfb cannot be run; _exit skips the exit handlers inherited from the
            // parent.
            _exit(127);
        }
        xvfb = child;
        std::atexit(StopXvfb);
        // Allows about five seconds for the socket to appear.
        for (int wait = 0; wait < 100; ++wait) {
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", name.c_str(), 1);
                return "";
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                // The child has been reaped, so its id must not be signalled again.
                xvfb = 0;
                break;  // it died: the number may be taken, try another
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        StopXvfb();
    }
    return "no X display and Xvfb could not be started";
}

}  // namespace

std::string EnsureDisplay() {
    static const std::string result = [] {
        // Sound is exercised on SDL's dummy driver: tests never need a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* display = std::getenv("DISPLAY");
        if (display && *display && DisplayAnswers()) return std::string();
        return StartXvfb();
    }();
    return result;
}

}  // namespace desktop_test
