#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace engine {

// The phone's services core, which the other online services wait for. Its
// set-up completes later on the main thread with none or an error text.
// Desktop and headless have nothing to set up: it keeps the environment it
// was given and succeeds, or fails when asked to.
class ServicesCore : public Service<ServicesCore> {
  public:
    using Callback = std::function<void(const std::optional<std::string>& error)>;

    void Initialize(const std::string& environmentName, Callback callback);

    const std::string& GetEnvironmentName() const { return environment; }
    int GetInitializeCount() const { return initializations; }
    void SetFails(bool fails) { failing = fails; }

    static std::shared_ptr<ServicesCore> MakeDefault() { return std::make_shared<ServicesCore>(); }

  private:
    std::string environment;
    int initializations = 0;
    bool failing = false;
};

}  // namespace engine
