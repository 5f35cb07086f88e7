#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace engine {

// The engine's log: lines go to stderr (or to a sink tests install).
class Log {
  public:
    enum class Level { Info, Warning, Error };
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(Level level, const std::string& message);

    using Sink = std::function<void(Level, const std::string&)>;
    static void SetSink(Sink sink);  // nullptr restores stderr
    static void SetMinimumLevel(Level level);
};

}  // namespace engine
