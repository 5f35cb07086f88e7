#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The social network's share dialog: posts a link with a title, a
// description and a picture. Results are not reported.
class ShareDialog {
  public:
    enum class Mode { Automatic, Native, Web };
    struct Content {
        std::string link;
        std::string title;
        std::string description;
        std::string pictureLink;
    };

    virtual ~ShareDialog() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    // Tells the social network that the app came to the front.
    virtual void ActivateApp() {}
    virtual void SetMode(Mode mode) = 0;
    virtual void ShareLink(const Content& content) = 0;

    // The installed dialog; a RecordingShareDialog until one is installed.
    static ShareDialog& Current();
    // Installs a dialog (nullptr restores a fresh RecordingShareDialog).
    static void Install(std::shared_ptr<ShareDialog> dialog);
};

// Headless: shows nothing and keeps every share with the mode it was made in.
class RecordingShareDialog : public ShareDialog {
  public:
    struct Share {
        Content content;
        Mode mode = Mode::Automatic;
    };

    bool IsInitialized() const override { return initializeCount > 0; }
    void Initialize() override { ++initializeCount; }
    void ActivateApp() override { ++activateCount; }
    int GetActivateCount() const { return activateCount; }
    void SetMode(Mode value) override { mode = value; }
    void ShareLink(const Content& content) override;

    int GetInitializeCount() const { return initializeCount; }
    const std::vector<Share>& GetShares() const { return shares; }

  protected:
    // What a share does besides being recorded.
    virtual void Present(const Content&) {}

  private:
    int initializeCount = 0;
    int activateCount = 0;
    Mode mode = Mode::Automatic;
    std::vector<Share> shares;
};

// Desktop: a share opens its link with the system's URL opener.
class LinkOpeningShareDialog : public RecordingShareDialog {
  protected:
    void Present(const Content& content) override;
};

}  // namespace engine
