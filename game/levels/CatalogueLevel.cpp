/*
 * Answers for a journey level from one catalogue row. The constructor finds the row once and
 * throws if there is none, so the other methods use entry without a null check. The row stays the
 * catalogue's; the chat lines and the share link are built afresh on each call.
 */
#include "game/levels/CatalogueLevel.h"

#include <cstddef>
#include <stdexcept>

#include "engine/platform/Settings.h"

CatalogueLevel::CatalogueLevel(int number) : level(number), entry(LevelCatalogue::Find(number)) {
    // Only the generated classes construct this, with their own number.
    if (!entry) throw std::out_of_range("no catalogue row for level " + std::to_string(number));
}

void CatalogueLevel::ConfigureLevel() {
    Level::ConfigureLevel();
    const LevelEntry::Spot& spot = entry->catPosition;
    SetCatPosition({spot.x, spot.y, spot.z});
    // Without an interval in the row, the refill times stay as the base step left them.
    if (entry->hasRefillInterval) ConfigureMilkables();
}

void CatalogueLevel::ConfigureMilkables() {
    SetMilkableMoodChangeMaxTime(entry->milkableMoodChangeMaxTime);
    SetMilkableMoodChangeMinTime(entry->milkableMoodChangeMinTime);
}

std::vector<ChatMessage> CatalogueLevel::GetChatMessages() const {
    std::vector<ChatMessage> messages;
    messages.reserve(entry->chat.size());
    for (const ChatLine& line : entry->chat)
        messages.emplace_back(line.sender, std::string(line.text));
    return messages;
}

std::string CatalogueLevel::GetJokeUrl() const {
    const std::vector<std::string> links =
        engine::Settings::Current().GetStringList(engine::Settings::LEVEL_SHARE_LINKS);
    // A negative index turns into a huge unsigned value here, but the sign test below rejects it
    // first; with 5 links, 4 is the last index accepted.
    const auto index = static_cast<std::size_t>(entry->jokeUrlIndex);
    if (entry->jokeUrlIndex < 0 || index >= links.size()) return "";
    return links[index];
}

float CatalogueLevel::GetTimerSeconds() const {
    return entry->timerSeconds;
}

float CatalogueLevel::GetTwoStarsTime() const {
    return entry->twoStarsTime;
}

float CatalogueLevel::GetThreeStarsTime() const {
    return entry->threeStarsTime;
}

bool CatalogueLevel::HasTutorial() const {
    return entry->hasTutorial;
}
