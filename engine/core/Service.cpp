/*
 * Keeps the reset callbacks handed in through RegisterServiceReset and runs them in registration
 * order when ResetAllServices is called.
 */
#include "engine/core/Service.h"

#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& Resets() {
    static auto* resets = new std::vector<void (*)()>();
    return *resets;
}
}  // namespace

void detail::RegisterServiceReset(void (*reset)()) {
    Resets().push_back(reset);
}

void ResetAllServices() {
    for (void (*reset)() : Resets()) reset();
}

}  // namespace engine
