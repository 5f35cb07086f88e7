/*
 * Filters messages by level and passes them to the installed sink, or to stderr when there is
 * none. The level shortcuts all go through Write, which reads the shared state under the mutex
 * that the setters also take.
 */
#include "engine/core/Log.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    Log::Level minimum = Log::Level::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "[info] ";
        case Log::Level::Warning:
            return "[warning] ";
        case Log::Level::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(const std::string& message) {
    Write(Level::Info, message);
}
void Log::Warning(const std::string& message) {
    Write(Level::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(Level::Error, message);
}

void Log::Write(Level level, const std::string& message) {
    LogState& state = State();
    Sink sink;
    {
        // Copy the sink out so a sink that logs does not deadlock.
        std::lock_guard lock(state.mutex);
        // Levels compare in declaration order: with a minimum of Warning, Info is dropped while
        // Warning and Error pass.
        if (level < state.minimum) {
            return;
        }
        sink = state.sink;
    }
    // Runs outside the lock, so several threads may be in the sink at once, and a replaced sink
    // can still receive a message already under way.
    if (sink) {
        sink(level, message);
        return;
    }
    std::cerr << Prefix(level) << message << '\n';
}

void Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void Log::SetMinimumLevel(Level level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

}  // namespace engine
