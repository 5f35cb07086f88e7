/*
 * Builds the fixed list of advert lines afresh on each call, so a caller owns its copy and may
 * change it.
 */
#include "content/FarmAdverts.h"

namespace content {

std::vector<std::string> FarmAdvertLines() {
    return {
        "A word from the farm: milk is good for cats!",
        "Happy cows give the creamiest milk. Give yours a pat today.",
        "Sheep agree: a warm fleece and a full bowl make a good day.",
        "Camels remind you: every long walk ends better with a drink of milk.",
    };
}

}  // namespace content
