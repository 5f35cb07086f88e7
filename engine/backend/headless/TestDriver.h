#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Button;
class GameObject;

// A command the driver could not carry out (a missing or hidden button, a
// scene that is not the expected one, a malformed script line).
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Drives the engine headless: frames at a fixed frame time, clicks on
// buttons by object path, focus changes, scene loads and what the screen
// shows. Scripts (--script) and end-to-end tests use the same calls.
class TestDriver {
  public:
    explicit TestDriver(float frameTime = 1.0f / 60.0f);

    float GetFrameTime() const { return frameTime; }
    void RunFrames(int frames);
    // Game seconds: frames until scaled time has moved on by `seconds`. While
    // the time scale is 0 nothing scaled moves, so the frames then run for
    // `seconds` of real time instead (dialogs still animate on real time).
    void Wait(double seconds);
    // Frames until real time has moved on by `seconds`.
    void WaitRealtime(double seconds);

    // The button at this object path (from a root of the active or the
    // persistent scene). Throws DriverError when it is missing, hidden or not
    // interactable; otherwise clicks it.
    void Click(const std::string& path);
    GameObject* FindObject(const std::string& path) const;

    void SetFocus(bool hasFocus);
    // Loads a scene and runs the frame that swaps it in.
    void LoadScene(const std::string& name);
    void ExpectScene(const std::string& name) const;
    std::string ActiveSceneName() const;

    // Every active text as one JSON object per line: {"path":..,"text":..}.
    std::vector<std::string> TextLines() const;
    // The text shown at an object path ("" when missing or hidden).
    std::string ReadText(const std::string& path) const;
    // Every object active in the open scene, in hierarchy order, as one JSON
    // object per line: {"path":..,"tag":..,"position":[x,y,z]} and, on an
    // object with an animator, "bools": the animator bools that are on.
    std::vector<std::string> SceneLines() const;
    // The preference store as JSON lines: {"key":..,"type":..,"value":..}.
    std::vector<std::string> PrefLines() const;

    // A finger tap at a screen point (pixels from the bottom-left), through
    // the input layer: it runs the two frames in which the touch begins and
    // ends, so the next command sees its effect.
    void TapScreen(float x, float y);
    // One finger pressed at (x1, y1), moved in a straight line to (x2, y2)
    // over `seconds` (one move a frame, at least one), and lifted there. Runs
    // every frame of it, the one that shows the lift included.
    void Drag(float x1, float y1, float x2, float y2, double seconds);
    // Two fingers on a horizontal line through (x, y), `from` pixels apart,
    // spread or closed to `to` pixels over `seconds`, then lifted. Runs every
    // frame of it, as Drag does.
    void Pinch(float x, float y, float from, float to, double seconds);

    // A tap on the screen point where the main camera sees a world point.
    // Throws DriverError without a main camera or when the point is behind it.
    void TapWorld(float x, float y, float z);

    // The game's bot, when it has one: plays the open level to its end (the
    // frames it runs move the game on) and throws DriverError when it cannot.
    using BotPlayer = std::function<void(TestDriver&)>;
    void SetBotPlayer(BotPlayer player) { botPlayer = std::move(player); }
    // Throws DriverError when no bot was given.
    void PlayBot();

  private:
    int GestureFrames(double seconds) const;

    float frameTime;
    BotPlayer botPlayer;
};

}  // namespace engine
