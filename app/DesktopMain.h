#pragma once

#include "app/CommandLine.h"

// The game in a window: runs frames on the real clock until the window is
// closed, the game quits or --seconds of game time have passed, then writes
// --screenshot. Returns the process exit code (2 on an error, with a message).
int RunDesktop(const CommandLine& line);
