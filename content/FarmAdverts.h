#pragma once

#include <string>
#include <vector>

namespace content {

// What the window's stand-in adverts say, one line a showing in turn.
std::vector<std::string> FarmAdvertLines();

}  // namespace content
