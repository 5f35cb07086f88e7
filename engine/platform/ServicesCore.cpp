/*
 * Records a set-up request and posts its scripted answer.
 */
#include "engine/platform/ServicesCore.h"

#include "engine/platform/ServicePump.h"

namespace engine {

void ServicesCore::Initialize(const std::string& environmentName, Callback callback) {
    environment = environmentName;
    ++initializations;
    // Copied now, so a later SetFails does not change this answer and the step needs no `this`.
    const bool fails = failing;
    ServicePump::Post([callback = std::move(callback), fails] {
        if (!callback) return;
        if (fails) {
            callback(std::string("the services core could not be set up"));
        } else {
            callback(std::nullopt);
        }
    });
}

}  // namespace engine
