#pragma once

#include <string>

#include "app/CommandLine.h"

// What both backends do before the first frame: the preference store, the
// settings, the random seed and the scenes. Returns the scene to start on
// (already asked for), or throws std::runtime_error with a message.
std::string PrepareGame(const CommandLine& line);
