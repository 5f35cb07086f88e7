#pragma once

#include "app/CommandLine.h"

// Runs the game without a window as the command line asks and prints one
// JSON line of what happened. Exit code: 0 success or win, 1 loss, 2 error.
int RunHeadless(const CommandLine& line);
