/*
 * Gathers a description of the machine from SDL, the kernel and the network interfaces. Describe
 * asks every source again on each call, and the failures checked here lead to a fallback or leave
 * a default instead of raising an error.
 */
#include "engine/backend/desktop/SdlDeviceInfo.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <fstream>

namespace engine {

namespace {

std::string OperatingSystem() {
    std::string name = SDL_GetPlatform();
    utsname system{};
    if (uname(&system) == 0) name += " " + std::string(system.release);
    return name;
}

std::string Model() {
    std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
    // Stays empty when the file cannot be read, which selects the fallback name.
    std::string model;
    std::getline(file, model);
    return model.empty() ? "Desktop computer" : model;
}

DeviceDescription::Reachability Reachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return DeviceDescription::Reachability::NotReachable;
    bool connected = false;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // Entries can lack an address, and loopback is up even without a network.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = entry->ifa_addr->sa_family;
        // Up means enabled, running means the link is usable; an unplugged cable can leave only
        // the first.
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        if (up && (family == AF_INET || family == AF_INET6)) connected = true;
    }
    freeifaddrs(interfaces);
    // A desktop reaches the network through its local one, cable or Wi-Fi.
    return connected ? DeviceDescription::Reachability::LocalAreaNetwork
                     : DeviceDescription::Reachability::NotReachable;
}

}  // namespace

DeviceDescription SdlDeviceInfo::Describe() {
    DeviceDescription description;
    description.operatingSystem = OperatingSystem();
    description.deviceModel = Model();
    description.systemMemoryMegabytes = SDL_GetSystemRAM();
    description.processorCount = SDL_GetCPUCount();
    SDL_DisplayMode mode{};
    // Fails unless SDL's video subsystem is initialised; the display size then keeps its defaults.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        description.displayWidth = mode.w;
        description.displayHeight = mode.h;
    }
    description.reachability = Reachability();
    description.appVersion = AppVersion();
    return description;
}

}  // namespace engine
