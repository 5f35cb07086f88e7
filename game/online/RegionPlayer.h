#pragma once

#include <string>

// A member as a region shows it: id and display name.
struct RegionPlayer {
    std::string id;
    std::string name;
};
