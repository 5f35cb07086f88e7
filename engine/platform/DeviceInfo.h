#pragma once

#include <memory>
#include <string>

namespace engine {

// What the device says about itself, for feedback reports.
struct DeviceDescription {
    enum class Reachability { NotReachable, CarrierDataNetwork, LocalAreaNetwork };

    std::string operatingSystem;
    std::string deviceModel;
    int systemMemoryMegabytes = 0;
    int processorCount = 0;
    // The whole display, not the game's window.
    int displayWidth = 0;
    int displayHeight = 0;
    Reachability reachability = Reachability::NotReachable;
    std::string appVersion;
};

class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    virtual DeviceDescription Describe() = 0;

    // The application's version, as the build states it.
    static std::string AppVersion();

    // The installed source; a FixedDeviceInfo until one is installed.
    static DeviceInfo& Current();
    // Installs a source (nullptr restores a fresh FixedDeviceInfo).
    static void Install(std::shared_ptr<DeviceInfo> source);
};

// Headless: a stand-in device that tests may change; counts its reads.
class FixedDeviceInfo : public DeviceInfo {
  public:
    FixedDeviceInfo();
    DeviceDescription Describe() override;
    void Set(DeviceDescription value) { description = std::move(value); }
    int GetDescribeCount() const { return describeCount; }

  private:
    DeviceDescription description;
    int describeCount = 0;
};

}  // namespace engine
