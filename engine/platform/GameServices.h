#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Service.h"

namespace engine {

// The phone's game-services sign-in: the platform is activated, the local
// user authenticated, and then the user's id and name read. The answer comes
// later on the main thread (through ServicePump), never inside the call.
class GameServices : public Service<GameServices> {
  public:
    struct LocalUser {
        std::string id;
        std::string userName;
    };
    using AuthenticateCallback = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual void Activate() = 0;
    virtual void Authenticate(AuthenticateCallback callback) = 0;
    // Meaningful after a successful authentication.
    virtual LocalUser GetLocalUser() const = 0;

    // A LocalGameServices over the data folder.
    static std::shared_ptr<GameServices> MakeDefault();
};

// Desktop and headless: a local player id made once and kept in the data
// folder's PLAYER_ID_FILE; the name from the settings' "playerName", else the
// system user. A kept id that is not a plain id (letters, digits, '-', '_',
// up to 64) is logged and replaced. Authentication fails only when asked to
// or when no id can be kept.
class LocalGameServices : public GameServices {
  public:
    static constexpr const char* PLAYER_ID_FILE = "player-id";

    explicit LocalGameServices(std::filesystem::path dataFolder);

    void Activate() override { ++activations; }
    void Authenticate(AuthenticateCallback callback) override;
    LocalUser GetLocalUser() const override { return user; }

    void SetFails(bool fails) { failing = fails; }
    int GetActivationCount() const { return activations; }
    int GetAuthenticationCount() const { return authentications; }

  private:
    bool LoadOrMakeId();

    std::filesystem::path folder;
    LocalUser user;
    bool failing = false;
    int activations = 0;
    int authentications = 0;
};

}  // namespace engine
