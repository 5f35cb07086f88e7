#include "engine/platform/DeviceInfo.h"

#include "engine/platform/ApplicationInfo.h"

namespace engine {

namespace {

std::shared_ptr<DeviceInfo>& Installed() {
    static std::shared_ptr<DeviceInfo> source = std::make_shared<FixedDeviceInfo>();
    return source;
}

}  // namespace

std::string DeviceInfo::AppVersion() {
    return ApplicationInfo::Version();
}

DeviceInfo& DeviceInfo::Current() {
    return *Installed();
}

// A reference obtained earlier from Current dangles once its source is replaced, unless someone
// else still owns it.
void DeviceInfo::Install(std::shared_ptr<DeviceInfo> source) {
    Installed() = source ? std::move(source) : std::make_shared<FixedDeviceInfo>();
}

FixedDeviceInfo::FixedDeviceInfo() {
    description.operatingSystem = "Headless";
    description.deviceModel = "Headless device";
    description.systemMemoryMegabytes = 4096;
    description.processorCount = 4;
    description.displayWidth = 1920;
    description.displayHeight = 1080;
    description.reachability = DeviceDescription::Reachability::LocalAreaNetwork;
    description.appVersion = AppVersion();
}

DeviceDescription FixedDeviceInfo::Describe() {
    ++describeCount;
    return description;
}

}  // namespace engine
