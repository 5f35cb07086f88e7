/*
 * Holds one process-wide opener, which Current lends out by reference and Install replaces.
 */
#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {

std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

}  // namespace

UrlOpener& UrlOpener::Current() {
    return *Installed();
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    // A reference taken from Current earlier stays valid only while something else owns the old
    // opener.
    Installed() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

bool RecordingUrlOpener::OpenUrl(const std::string& url) {
    opened.push_back(url);
    return true;
}

}  // namespace engine
