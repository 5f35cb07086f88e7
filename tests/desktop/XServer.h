#pragma once

#include <string>

namespace desktop_test {

// Makes sure an X display is available: the one in DISPLAY when it answers,
// else an Xvfb started for this test process (stopped at exit). Returns an
// empty string when ready, else why no display could be had.
std::string EnsureDisplay();

}  // namespace desktop_test
