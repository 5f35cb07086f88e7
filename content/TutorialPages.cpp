/*
 * Reads the tutorial pages of one level from JSON in two layers. ParseTutorialPages reports a
 * failure as nullopt with a reason, while LoadTutorialPages reads the file, logs a failure and
 * turns it into an empty list. So only the parser lets a caller tell a level without pages from
 * malformed data.
 */
#include "content/TutorialPages.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace content {

namespace {
using json = nlohmann::json;

std::optional<std::vector<TutorialPage>> Failed(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

TutorialPage ReadPage(const json& entry) {
    TutorialPage page;
    page.target = entry.at("target").get<std::string>();
    page.text = entry.at("text").get<std::string>();
    if (entry.contains("size")) {
        const json& size = entry.at("size");
        // A size that is present needs two numbers: for [300] the second access throws, and the
        // parser turns that into a failure.
        page.size = {size.at(0).get<float>(), size.at(1).get<float>()};
    }
    if (page.target.empty()) throw std::invalid_argument("a page without a target");
    return page;
}
}  // namespace

std::optional<std::vector<TutorialPage>> ParseTutorialPages(const std::string& text, int level,
                                                            std::string* error) {
    // With exceptions off, bad syntax gives a discarded value; missing keys and wrong types still
    // throw later, hence the try block.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Failed(error, "not valid JSON");
    try {
        for (const json& entry : root.at("levels")) {
            if (entry.at("level").get<int>() != level) continue;
            std::vector<TutorialPage> pages;
            for (const json& page : entry.at("pages")) pages.push_back(ReadPage(page));
            // The first entry for the level wins. Entries after it are not read, so neither a
            // duplicate nor a malformed one there has any effect.
            return pages;
        }
        return std::vector<TutorialPage>{};
    } catch (const std::exception& failure) {
        return Failed(error, failure.what());
    }
}

std::vector<TutorialPage> LoadTutorialPages(int level) {
    const auto path = engine::DataPaths::ContentFolder() / "tutorials.json";
    std::ifstream file(path, std::ios::binary);
    std::string reason = "cannot read";
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        if (auto pages = ParseTutorialPages(text.str(), level, &reason)) return *pages;
    }
    engine::Log::Error(path.string() + ": " + reason + "; level " + std::to_string(level) +
                       " shows no tutorial pages");
    return {};
}

}  // namespace content
