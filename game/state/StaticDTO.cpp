/*
 * Defines the storage behind the StaticDTO accessors, with its starting values, and a reset that
 * restores them.
 */
#include "game/state/StaticDTO.h"

int StaticDTO::level = 0;
std::optional<std::vector<ChatMessage>> StaticDTO::chatMessage;
int StaticDTO::stars = 1;
float StaticDTO::winTime = 0.0f;
std::optional<std::string> StaticDTO::prevRank;
StaticDTO::PreChatOperation StaticDTO::preChatOperation;
LevelTypeEnum StaticDTO::levelType = LevelTypeEnum::DUEL;
std::optional<std::string> StaticDTO::difficulty;
float StaticDTO::twoStarsTime = 0.0f;
float StaticDTO::threeStarsTime = 0.0f;
int StaticDTO::attackRegionId = 0;
std::optional<std::string> StaticDTO::attackKingdomId;
float StaticDTO::kingdomAttackTime = 0.0f;
float StaticDTO::kingdomAttackBackTime = 0.0f;
bool StaticDTO::kingdomAttackBack = false;
float StaticDTO::kingdomBestAttackerTime = 0.0f;

// These values have to match the initializers above: a field left out here would carry its value
// from one test into the next.
void StaticDTO::ResetForTests() {
    level = 0;
    chatMessage.reset();
    stars = 1;
    winTime = 0.0f;
    prevRank.reset();
    // Assigning nullptr empties the function, the same state as its default construction above.
    preChatOperation = nullptr;
    levelType = LevelTypeEnum::DUEL;
    difficulty.reset();
    twoStarsTime = 0.0f;
    threeStarsTime = 0.0f;
    attackRegionId = 0;
    attackKingdomId.reset();
    kingdomAttackTime = 0.0f;
    kingdomAttackBackTime = 0.0f;
    kingdomAttackBack = false;
    kingdomBestAttackerTime = 0.0f;
}
