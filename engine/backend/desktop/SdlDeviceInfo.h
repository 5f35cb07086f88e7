#pragma once

#include "engine/platform/DeviceInfo.h"

namespace engine {

// The desktop as a device: the OS from SDL and uname, the machine's model
// from the firmware tables where readable, memory, cores and the display
// from SDL, reachability from the network interfaces that are up.
class SdlDeviceInfo : public DeviceInfo {
  public:
    DeviceDescription Describe() override;
};

}  // namespace engine
