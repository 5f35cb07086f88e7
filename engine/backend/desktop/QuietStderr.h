#pragma once

namespace engine {

// While it lives, whatever is written to the process's stderr goes nowhere.
// System libraries opened through SDL (ALSA's "ALSA lib ..." lines when there
// is no sound card) print there directly; the game says what matters itself.
// Hold it only around such a call: the game is single-threaded then, so none
// of its own lines are lost.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved = -1;
};

}  // namespace engine
