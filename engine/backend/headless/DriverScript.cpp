#include "engine/backend/headless/DriverScript.h"

#include <sstream>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

double Number(std::istringstream& in, const std::string& command) {
    double value;
    if (!(in >> value)) throw DriverError(command + ": expected a number");
    return value;
}

// The rest of the line after the command word (paths may contain spaces).
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    return Trim(rest);
}

}  // namespace

bool RunDriverScript(TestDriver& driver, std::istream& script, std::ostream& out) {
    std::string raw;
    int lineNumber = 0;
    while (std::getline(script, raw)) {
        ++lineNumber;
        const auto hash = raw.find('#');
        const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string command;
        in >> command;
        try {
            if (command == "wait") {
                driver.Wait(Number(in, command));
            } else if (command == "wait-real") {
                driver.WaitRealtime(Number(in, command));
            } else if (command == "frames") {
                driver.RunFrames(static_cast<int>(Number(in, command)));
            } else if (command == "click") {
                driver.Click(Rest(in));
            } else if (command == "tap-screen") {
                const double x = Number(in, command);
                const double y = Number(in, command);
                driver.TapScreen(static_cast<float>(x), static_cast<float>(y));
            } else if (command == "tap-world") {
                const double x = Number(in, command);
                const double y = Number(in, command);
                const double z = Number(in, command);
                driver.TapWorld(static_cast<float>(x), static_cast<float>(y),
                                static_cast<float>(z));
            } else if (command == "focus") {
                const std::string state = Rest(in);
                if (state != "lost" && state != "gained")
                    throw DriverError("focus: expected 'lost' or 'gained'");
                driver.SetFocus(state == "gained");
            } else if (command == "load") {
                driver.LoadScene(Rest(in));
            } else if (command == "print-texts") {
                for (const auto& text : driver.TextLines()) out << text << '\n';
            } else if (command == "print-prefs") {
                for (const auto& pref : driver.PrefLines()) out << pref << '\n';
            } else if (command == "expect-scene") {
                driver.ExpectScene(Rest(in));
            } else if (command == "quit") {
                Engine::RequestQuit();
                return false;
            } else {
                throw DriverError("unknown command '" + command + "'");
            }
        } catch (const DriverError& error) {
            throw DriverError("script line " + std::to_string(lineNumber) + ": " + error.what());
        }
        if (Engine::IsQuitRequested()) return false;
    }
    return true;
}

}  // namespace engine
