/*
 * Moves the engine on by frames of one fixed length and turns its state into text. Waits and
 * gestures run their own frames and the frame loops stop once a quit is requested, so a caller
 * gets control back after the effect has been played out. Taps, drags and pinches go through the
 * input layer, while Click calls the button directly. The methods that list texts, objects and
 * preferences run no frames and show the state as it stands.
 */
#include "engine/backend/headless/TestDriver.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Bounds a wait so that a stuck clock cannot hang a run: a day of frames.
constexpr double kMaxWaitSeconds = 24.0 * 3600.0;

// Stored texts and labels are the player's bytes: one that is not UTF-8 is
// printed with replacement characters rather than ending the run.
std::string DumpLine(const nlohmann::ordered_json& line) {
    // An indent of -1 keeps the object on one line, and false leaves non-ASCII characters
    // unescaped.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

// Zero, negative and NaN frame times fall back to a 60th of a second, as GestureFrames divides by
// this value and the waits need time to advance.
TestDriver::TestDriver(float secondsPerFrame)
    : frameTime(secondsPerFrame > 0 ? secondsPerFrame : 1.0f / 60.0f) {}

void TestDriver::RunFrames(int frames) {
    // The quit is tested before each frame, so none runs after a request. A count of zero or less
    // runs nothing.
    for (int i = 0; i < frames && !Engine::IsQuitRequested(); ++i) Engine::Frame(frameTime);
}

void TestDriver::Wait(double seconds) {
    // Written as a negation so that NaN returns here too, along with zero and negative waits.
    if (!(seconds > 0)) return;
    seconds = std::min(seconds, kMaxWaitSeconds);
    // The tiny allowance keeps rounding in the summed frame times from costing one frame too many.
    const double scaledEnd = Time::time + seconds - 1e-9;
    const double realEnd = Time::realtimeSinceStartup + seconds - 1e-9;
    while (!Engine::IsQuitRequested()) {
        // The scale is read again before each frame, so a pause midway switches clocks. Wait(2)
        // paused after one second at normal speed ends 2 real seconds after its start, not 2
        // seconds after the pause.
        if (Time::timeScale > 0.0f ? Time::time >= scaledEnd
                                   : Time::realtimeSinceStartup >= realEnd)
            break;
        // A scale that came back during the wait measures from real time.
        if (Time::realtimeSinceStartup >= realEnd + kMaxWaitSeconds) break;
        Engine::Frame(frameTime);
    }
}

void TestDriver::PlayBot() {
    // Calling an empty std::function would throw std::bad_function_call, which the script runner
    // does not catch; this makes it a DriverError with a line number.
    if (!botPlayer) throw DriverError("bot: this run has no bot");
    botPlayer(*this);
}

void TestDriver::WaitRealtime(double seconds) {
    if (!(seconds > 0)) return;
    seconds = std::min(seconds, kMaxWaitSeconds);
    const double end = Time::realtimeSinceStartup + seconds - 1e-9;
    while (!Engine::IsQuitRequested() && Time::realtimeSinceStartup < end) Engine::Frame(frameTime);
}

GameObject* TestDriver::FindObject(const std::string& path) const {
    // The active scene is searched first, so its object wins when both scenes have one at the same
    // path.
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()})
        if (GameObject* found = scene->FindByPath(path)) return found;
    return nullptr;
}

// The checks go from missing to hidden to unusable, so the error names the first obstacle. No
// frame runs here: effects that need one appear with the next command that runs frames.
void TestDriver::Click(const std::string& path) {
    GameObject* object = FindObject(path);
    if (!object) throw DriverError("click: no object at '" + path + "'");
    if (!object->IsActiveInHierarchy()) throw DriverError("click: '" + path + "' is hidden");
    Button* button = object->GetComponent<Button>();
    if (!button) throw DriverError("click: '" + path + "' is not a button");
    if (!button->CanClick()) throw DriverError("click: '" + path + "' is not interactable");
    button->Click();
}

void TestDriver::SetFocus(bool hasFocus) {
    Engine::SendApplicationFocus(hasFocus);
}

void TestDriver::LoadScene(const std::string& name) {
    // A negative index marks a name that is not in the build, caught before any load is started.
    if (SceneManager::GetBuildIndexByScenePath(name) < 0)
        throw DriverError("load: no scene '" + name + "' in the build");
    SceneManager::LoadScene(name);
    Engine::Frame(frameTime);
}

std::string TestDriver::ActiveSceneName() const {
    return SceneManager::GetActiveScene()->GetName();
}

void TestDriver::ExpectScene(const std::string& name) const {
    if (ActiveSceneName() != name)
        throw DriverError("expect-scene: expected '" + name + "', the active scene is '" +
                          ActiveSceneName() + "'");
}

std::vector<std::string> TestDriver::TextLines() const {
    std::vector<std::string> lines;
    for (GameObject* root : detail::AllRootObjects()) {
        for (Text* text : root->GetComponentsInChildren<Text>(false)) {
            if (!text->IsActiveAndEnabled()) continue;
            nlohmann::ordered_json line;
            line["path"] = text->GetGameObject().GetPath();
            line["text"] = text->GetText();
            lines.push_back(DumpLine(line));
        }
    }
    return lines;
}

std::vector<std::string> TestDriver::SceneLines() const {
    std::vector<std::string> lines;
    const Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return lines;
    // Millimetres are plenty to follow a character, and keep lines short.
    const auto rounded = [](float value) {
        // Scaling in double matters: 1.23456 becomes 1235 / 1000 and prints as 1.235, where a
        // rounded float widened to double would print a long tail of digits.
        return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    };
    // A stack instead of recursion, refilled with one root at a time; each object is written
    // before its children.
    std::vector<const Transform*> pending;
    for (GameObject* root : scene->GetRootGameObjects()) {
        pending.assign(1, &root->GetTransform());
        while (!pending.empty()) {
            const Transform* transform = pending.back();
            pending.pop_back();
            const GameObject& object = transform->GetGameObject();
            // Skipping before the children are pushed drops the whole subtree, which is inactive
            // along with its parent.
            if (!object.IsActiveInHierarchy()) continue;
            nlohmann::ordered_json line;
            line["path"] = object.GetPath();
            line["tag"] = object.GetTag();
            const glm::vec3 position = transform->GetPosition();
            line["position"] = {rounded(position.x), rounded(position.y), rounded(position.z)};
            if (const Animator* animator = object.GetComponent<Animator>())
                line["bools"] = animator->GetBoolsOn();
            lines.push_back(line.dump());
            const auto& children = transform->GetChildren();
            // Pushed in reverse because the last one in comes out first: for children A and B, A
            // and everything under it are listed before B.
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(*child);
        }
    }
    return lines;
}

// The empty string also stands for an object without a Text and for a text that is empty, so a
// caller cannot tell these cases apart.
std::string TestDriver::ReadText(const std::string& path) const {
    GameObject* object = FindObject(path);
    if (!object || !object->IsActiveInHierarchy()) return "";
    Text* text = object->GetComponent<Text>();
    return text ? text->GetText() : "";
}

std::vector<std::string> TestDriver::PrefLines() const {
    std::vector<std::string> lines;
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        nlohmann::ordered_json line;
        line["key"] = key;
        // The type is written beside the value because JSON has one number type, and an int and a
        // float could otherwise be confused. Whatever is neither is labelled "string".
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                line["type"] = std::is_same_v<V, int>     ? "int"
                               : std::is_same_v<V, float> ? "float"
                                                          : "string";
                line["value"] = v;
            },
            value);
        lines.push_back(DumpLine(line));
    }
    return lines;
}

void TestDriver::TapScreen(float x, float y) {
    EventSystem::Install();  // the input step, then UI clicks
    Input::Tap(glm::vec2(x, y));
    RunFrames(2);
}

// Rounds to the nearest frame: 0.5 s at 60 frames a second gives 30, and 0.001 s gives 0, raised
// to 1. The result must stay at least 1 because Drag and Pinch divide by it.
int TestDriver::GestureFrames(double seconds) const {
    if (!(seconds > 0)) return 1;
    seconds = std::min(seconds, kMaxWaitSeconds);
    return std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
}

void TestDriver::Drag(float x1, float y1, float x2, float y2, double seconds) {
    EventSystem::Install();
    const glm::vec2 from(x1, y1);
    const glm::vec2 to(x2, y2);
    // The press gets a frame of its own before the first move, and the lift one after the last. A
    // drag of 0.5 s at 60 frames a second therefore runs 1 + 30 + 1 frames.
    Input::PressFinger(0, from);
    RunFrames(1);
    const int frames = GestureFrames(seconds);
    // Counting from 1 to `frames` makes the last move land on `to`; of 30 moves, the 15th is
    // halfway.
    for (int i = 1; i <= frames; ++i) {
        Input::MoveFinger(0, glm::mix(from, to, static_cast<float>(i) / frames));
        RunFrames(1);
    }
    Input::ReleaseFinger(0, to);
    RunFrames(1);
}

void TestDriver::Pinch(float x, float y, float from, float to, double seconds) {
    EventSystem::Install();
    const glm::vec2 centre(x, y);
    // Half the distance to each side keeps the centre still: 100 pixels around x = 400 puts the
    // fingers at 350 and 450.
    auto place = [&](float distance) { return glm::vec2(0.5f * distance, 0.0f); };
    Input::PressFinger(0, centre - place(from));
    Input::PressFinger(1, centre + place(from));
    RunFrames(1);
    const int frames = GestureFrames(seconds);
    for (int i = 1; i <= frames; ++i) {
        const float distance = from + (to - from) * static_cast<float>(i) / frames;
        // Both fingers move before the frame runs, so no frame sees one of them ahead of the
        // other.
        Input::MoveFinger(0, centre - place(distance));
        Input::MoveFinger(1, centre + place(distance));
        RunFrames(1);
    }
    Input::ReleaseFinger(0);
    Input::ReleaseFinger(1);
    RunFrames(1);
}

void TestDriver::TapWorld(float x, float y, float z) {
    Camera* camera = Camera::Main();
    if (!camera) throw DriverError("tap-world: the scene has no main camera");
    const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(x, y, z));
    // z is the depth in front of the camera. A point behind it can still project to plausible x
    // and y, so the tap would land somewhere unrelated.
    if (screen.z <= 0.0f) throw DriverError("tap-world: the point is behind the main camera");
    TapScreen(screen.x, screen.y);
}

}  // namespace engine
