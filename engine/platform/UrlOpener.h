#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Opens a web address with the system (a browser, the store app).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the system could not open it.
    virtual bool OpenUrl(const std::string& url) = 0;

    // The installed opener; a RecordingUrlOpener until one is installed.
    static UrlOpener& Current();
    // Installs an opener (nullptr restores a fresh RecordingUrlOpener).
    static void Install(std::shared_ptr<UrlOpener> opener);
};

// Headless: opens nothing and keeps every address asked for.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
    const std::vector<std::string>& GetOpened() const { return opened; }

  private:
    std::vector<std::string> opened;
};

}  // namespace engine
