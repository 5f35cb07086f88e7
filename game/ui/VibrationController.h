#pragma once

// The gate through which the game vibrates the device, honouring the
// "vibrationsOn" switch. A vibrator failure is logged, never passed on.
class VibrationController {
  public:
    VibrationController() = delete;

    static constexpr int SHORT_MILLISECONDS = 10;
    static constexpr int MEDIUM_MILLISECONDS = 100;
    static constexpr int AMPLITUDE = 100;

    // The device's default vibration.
    static void Vibrate();
    static void ShortVibrate();
    static void MediumVibrate();

  private:
    static void OneShot(int milliseconds, int amplitude);
};
