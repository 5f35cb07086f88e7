/*
 * Holds two process-wide tables, styles by exact sprite name and icon words in order of
 * registration, and answers lookups from them. IconFor splits a sprite name into lower-case words
 * and compares these with the icon words; style lookups use the name as it is.
 */
#include "engine/ui/SpriteStyles.h"

#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registered {
    // The transparent comparator lets FindStyle search with a string_view without building a
    // string.
    std::map<std::string, SpriteStyle, std::less<>> styles;
    std::vector<std::pair<std::string, IconShape>> iconWords;
};

Registered& State() {
    // Built on first use, so registering during static initialization works too.
    static Registered registered;
    return registered;
}

// Words of the name ("sunCloud" -> sun, cloud; "thunder_cloud" -> thunder,
// cloud), so that "startMenuBackground" is not taken for a star.
std::vector<std::string> Words(std::string_view sprite) {
    std::vector<std::string> words;
    std::string word;
    // Runs one step past the end, where a space stands in as the boundary that flushes the last
    // word.
    for (std::size_t i = 0; i <= sprite.size(); ++i) {
        // The cctype functions are undefined for negative values, which a plain char may hold.
        const unsigned char c = i < sprite.size() ? static_cast<unsigned char>(sprite[i]) : ' ';
        const bool boundary =
            !std::isalnum(c) || (std::isupper(c) && !word.empty() &&
                                 std::islower(static_cast<unsigned char>(word.back())));
        if (boundary && !word.empty()) words.push_back(std::exchange(word, {}));
        // Separators are dropped, but a capital at a case change starts the next word: at the C of
        // "sunCloud", "sun" is stored and "c" begins.
        if (std::isalnum(c)) word.push_back(static_cast<char>(std::tolower(c)));
    }
    return words;
}

}  // namespace

bool SpriteStyles::RegisterStyle(const std::string& sprite, const SpriteStyle& style) {
    return State().styles.emplace(sprite, style).second;
}

bool SpriteStyles::RegisterIconWord(const std::string& word, IconShape shape) {
    // An empty word would match as a prefix of longer words, and None already means no match.
    if (word.empty() || shape == IconShape::None) return false;
    auto& iconWords = State().iconWords;
    for (const auto& [known, existing] : iconWords)
        if (known == word) return false;
    // Stored as given and compared with lower-case words, so it has to be registered in lower
    // case.
    iconWords.emplace_back(word, shape);
    return true;
}

const SpriteStyle* SpriteStyles::FindStyle(std::string_view sprite) {
    const auto& styles = State().styles;
    const auto it = styles.find(sprite);
    // Map entries stay put when others are added, so the pointer holds until ResetForTests.
    return it == styles.end() ? nullptr : &it->second;
}

IconShape SpriteStyles::IconFor(std::string_view sprite) {
    const std::vector<std::string> words = Words(sprite);
    // Icon words form the outer loop, so registration order decides, not the order of words in the
    // sprite name.
    for (const auto& [name, shape] : State().iconWords)
        for (const std::string& w : words) {
            // A word is the name, its plural, or glued to another ("thundercloud").
            if (w == name || w == name + "s") return shape;
            // A glued match needs at least three extra letters: "thundercloud" passes for "cloud",
            // but "start" does not pass for "star".
            if (w.size() > name.size() + 2 && (w.starts_with(name) || w.ends_with(name)))
                return shape;
        }
    return IconShape::None;
}

void SpriteStyles::ResetForTests() {
    State() = Registered{};
}

}  // namespace engine
