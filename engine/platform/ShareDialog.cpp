/*
 * Keeps the installed share dialog, records each share, and on desktop opens its link.
 */
#include "engine/platform/ShareDialog.h"

#include "engine/platform/UrlOpener.h"

namespace engine {

namespace {

std::shared_ptr<ShareDialog>& Installed() {
    static std::shared_ptr<ShareDialog> dialog = std::make_shared<RecordingShareDialog>();
    return dialog;
}

}  // namespace

ShareDialog& ShareDialog::Current() {
    return *Installed();
}

void ShareDialog::Install(std::shared_ptr<ShareDialog> dialog) {
    Installed() = dialog ? std::move(dialog) : std::make_shared<RecordingShareDialog>();
}

void RecordingShareDialog::ShareLink(const Content& content) {
    // Stored before Present runs, with the mode of this moment; a later SetMode does not alter it.
    shares.push_back(Share{content, mode});
    Present(content);
}

void LinkOpeningShareDialog::Present(const Content& content) {
    UrlOpener::Current().OpenUrl(content.link);
}

}  // namespace engine
