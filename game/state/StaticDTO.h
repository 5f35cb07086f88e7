/*
 * Gives scenes a common set of static fields behind plain getter and setter pairs. A value stays
 * until it is overwritten or reset, and reading it does not clear it, so a later scene can see
 * what a much earlier one wrote. Writers therefore have to set a value before its reader runs:
 * LevelTypeManager, for one, reads the level type in its Start. Nothing here locks, so access from
 * several threads would need ordering by the callers.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/ChatMessage.h"
#include "game/state/LevelTypeEnum.h"

// A forward declaration is enough, since the callback type below only names a reference to the
// class.
class ChatModal;

// Values that one scene hands to the next, for the life of the process.
// Nothing here is persisted; none of the properties has logic.
class StaticDTO {
  public:
    using PreChatOperation = std::function<void(ChatModal&)>;

    static int GetLevel() { return level; }
    static void SetLevel(int value) { level = value; }
    // The reference is to the stored value itself, so a later set or reset changes what its holder
    // sees; copy it to keep it. No value is distinct from an empty list.
    static const std::optional<std::vector<ChatMessage>>& GetChatMessage() { return chatMessage; }
    // Taken by value and moved into place, so a caller that passes a temporary avoids copying the
    // messages. Passing nullopt clears them.
    static void SetChatMessage(std::optional<std::vector<ChatMessage>> value) {
        chatMessage = std::move(value);
    }
    static int GetStars() { return stars; }
    static void SetStars(int value) { stars = value; }
    static float GetWinTime() { return winTime; }
    static void SetWinTime(float value) { winTime = value; }
    static const std::optional<std::string>& GetPrevRank() { return prevRank; }
    static void SetPrevRank(std::optional<std::string> value) { prevRank = std::move(value); }
    // May be empty, and calling an empty std::function throws std::bad_function_call, so test it
    // before the call.
    static const PreChatOperation& GetPreChatOperation() { return preChatOperation; }
    // Whatever the function captures is kept here until the next set or reset, so captured
    // references must stay valid for that long.
    static void SetPreChatOperation(PreChatOperation value) { preChatOperation = std::move(value); }
    // Gives DUEL when nothing has been set yet.
    static LevelTypeEnum GetLevelType() { return levelType; }
    static void SetLevelType(LevelTypeEnum value) { levelType = value; }
    static const std::optional<std::string>& GetDifficulty() { return difficulty; }
    static void SetDifficulty(std::optional<std::string> value) { difficulty = std::move(value); }
    static float GetTwoStarsTime() { return twoStarsTime; }
    static void SetTwoStarsTime(float value) { twoStarsTime = value; }
    static float GetThreeStarsTime() { return threeStarsTime; }
    static void SetThreeStarsTime(float value) { threeStarsTime = value; }
    static int GetAttackRegionId() { return attackRegionId; }
    static void SetAttackRegionId(int value) { attackRegionId = value; }
    static const std::optional<std::string>& GetAttackKingdomId() { return attackKingdomId; }
    static void SetAttackKingdomId(std::optional<std::string> value) {
        attackKingdomId = std::move(value);
    }
    static float GetKingdomAttackTime() { return kingdomAttackTime; }
    static void SetKingdomAttackTime(float value) { kingdomAttackTime = value; }
    static float GetKingdomAttackBackTime() { return kingdomAttackBackTime; }
    static void SetKingdomAttackBackTime(float value) { kingdomAttackBackTime = value; }
    static bool GetKingdomAttackBack() { return kingdomAttackBack; }
    static void SetKingdomAttackBack(bool value) { kingdomAttackBack = value; }
    static float GetKingdomBestAttackerTime() { return kingdomBestAttackerTime; }
    static void SetKingdomBestAttackerTime(float value) { kingdomBestAttackerTime = value; }

    // Back to the values a new process starts with (tests).
    static void ResetForTests();

  private:
    // Each field is defined once in the source file, which also gives its starting value.
    static int level;
    static std::optional<std::vector<ChatMessage>> chatMessage;
    static int stars;
    static float winTime;
    static std::optional<std::string> prevRank;
    static PreChatOperation preChatOperation;
    static LevelTypeEnum levelType;
    static std::optional<std::string> difficulty;
    static float twoStarsTime;
    static float threeStarsTime;
    static int attackRegionId;
    static std::optional<std::string> attackKingdomId;
    static float kingdomAttackTime;
    static float kingdomAttackBackTime;
    static bool kingdomAttackBack;
    static float kingdomBestAttackerTime;
};
