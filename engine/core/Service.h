#pragma once

#include <memory>

namespace engine {

// Puts every service that has been used back to its default instance.
// Tests call it between cases, so that no case sees another's fakes.
void ResetAllServices();

namespace detail {
void RegisterServiceReset(void (*reset)());
}  // namespace detail

// The one process-wide instance of a service: the clock, the settings, the
// advertising service, the vibrator, the audio device, the notifications.
// A service class derives from Service<itself> and supplies
//     static std::shared_ptr<T> MakeDefault();
// the instance it has until one is installed (and again after Reset()).
// Callers reach it as T::Current().
template <class T>
class Service {
  public:
    static T& Current() {
        std::shared_ptr<T>& slot = Slot();
        if (!slot) slot = T::MakeDefault();
        return *slot;
    }
    // nullptr puts back a fresh default.
    static void Install(std::shared_ptr<T> instance) { Slot() = std::move(instance); }
    static void Reset() { Slot() = nullptr; }

  private:
    // Never destroyed: objects torn down during static destruction (an
    // audio source of a persistent object) still reach a live service.
    static std::shared_ptr<T>& Slot() {
        static auto* slot = new std::shared_ptr<T>();
        static const bool registered = (detail::RegisterServiceReset(&Service::Reset), true);
        (void)registered;
        return *slot;
    }
};

}  // namespace engine
