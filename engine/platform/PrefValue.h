#pragma once

#include <string>
#include <variant>

namespace engine {

// One stored preference: the store keeps the type next to the value so a read
// with another type can yield its default.
using PrefValue = std::variant<int, float, std::string>;

}  // namespace engine
