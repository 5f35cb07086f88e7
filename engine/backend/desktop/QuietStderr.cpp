/*
 * Points descriptor 2 at /dev/null and later puts a saved duplicate back, which also silences
 * libraries that bypass this process's stdio buffer.
 */
#include "engine/backend/desktop/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved = ::dup(STDERR_FILENO);
    if (saved >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

QuietStderr::~QuietStderr() {
    // Nothing was redirected if the open or dup failed.
    if (saved < 0) return;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
}

}  // namespace engine
