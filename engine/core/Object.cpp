/*
 * Numbers objects from one process-wide counter, starting at 1.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : instanceId(NextInstanceId()) {}

// The copy takes the name, while its destroyed flag starts false.
Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(), name(other.name), instanceId(NextInstanceId()) {}

}  // namespace engine
