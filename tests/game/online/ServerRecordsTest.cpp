/*
 * Pins down the JSON exchanged with the server, without a network or a scene. Request records are
 * written to text and compared character by character; reply texts are read into records whose
 * fields are then checked. A reader gives an empty result for a text it cannot use, so the reading
 * tests assert that there is a value before they look inside. Reading forgives letter case and
 * unknown fields, and the lists of unreadable texts mark where that leniency ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/RegionPlayerDTO.h"
#include "game/online/ServerJson.h"
#include "game/state/PurloCatConstants.h"

namespace {

TEST(ServerRecordsTest, EveryRequestRecordIsWrittenInFieldOrderCompactly) {
    PlayerRequestDTO player;
    player.socialName = "Zoë \"Z\"";
    player.color = PurloCatConstants::FindColor("Blue");
    player.notifications = {true, false, true, false};
    player.journeyLevel = 12;
    // The values are matched to fields by position. Several neighbours are strings, so a changed
    // field order would still compile and show up only in the expected text below.
    FeedbackRequestDTO feedback{"p1", "Linux 6", "PC",    "Line1\nLine2", "", "1280x720",
                                8192, 8,         "0.1.0", "Wi-Fi",        3};
    // An empty optional is written as null, not left out, as the stop request shows. The time
    // 61234567890 does not fit in 32 bits, so it also checks that record times keep their full
    // width.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ServerJson::Write(player),
         R"({"id":null,"socialName":"Zoë \"Z\"","nickname":null,"firebaseToken":"",)"
         R"("color":{"name":"Blue","r":61,"g":61,"b":134,"a":255},)"
         R"("notifications":{"regionAttackedOn":true,"attackBackOn":false,"kingdomReadyOn":true,"levelChangeOn":false},)"
         R"("journeyLevel":12})"},
        {ServerJson::Write(AttackRequestDTO{"me"}), R"({"attackerId":"me"})"},
        {ServerJson::Write(AttackBackRequestDTO{"me"}), R"({"ownerId":"me"})"},
        {ServerJson::Write(FinishAttackRequestDTO{"me", 61234567890LL, 42}),
         R"({"attackerId":"me","attackerRecordTime":61234567890,"levelPlayed":42})"},
        {ServerJson::Write(FinishAttackBackRequestDTO{1500, "me"}),
         R"({"attackBackRecordTime":1500,"ownerId":"me"})"},
        {ServerJson::Write(StopAttackRequestDTO{std::nullopt}), R"({"attackerId":null})"},
        {ServerJson::Write(feedback),
         R"({"playerId":"p1","os":"Linux 6","deviceModel":"PC","feedback":"Line1\nLine2","email":"",)"
         R"("screenResolution":"1280x720","memorySize":8192,"cpuCores":8,"gameVersion":"0.1.0",)"
         R"("connectionType":"Wi-Fi","journeyLevel":3})"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
    EXPECT_EQ(PurloCatConstants::EMPTY_JSON, "{}");
}

TEST(ServerRecordsTest, PlayerReplyIsReadLooselyButNeedsItsSwitches) {
    // Three names differ in letter case from the written form, and "extra" is unknown; none of
    // this may stop the reading.
    const auto read = ServerJson::ReadPlayer(
        R"({"ID":"s-1","Nickname":"Kit","color":{"name":"x","r":157,"g":0,"b":0,"a":255},)"
        R"("extra":[1,2],"notifications":{"regionattackedon":true,"attackBackOn":true}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, "s-1");
    EXPECT_EQ(read->nickname, "Kit");
    ASSERT_TRUE(read->color);
    EXPECT_EQ(read->color->r, 157);
    EXPECT_TRUE(read->notifications.regionAttackedOn);
    EXPECT_TRUE(read->notifications.attackBackOn);
    EXPECT_FALSE(read->notifications.kingdomReadyOn) << "absent stays empty";

    // Besides broken JSON and a top level that is no object, these fail on missing or null
    // switches, on null for a single switch or colour channel, and on a number where the id should
    // be text.
    const std::vector<std::string> unreadable = {"",
                                                 "{",
                                                 "[]",
                                                 R"({"id":"a"})",
                                                 R"({"id":"a","notifications":null})",
                                                 R"({"notifications":{"regionAttackedOn":null}})",
                                                 R"({"notifications":{},"color":{"r":null}})",
                                                 R"({"id":5,"notifications":{}})"};
    for (const std::string& json : unreadable) EXPECT_FALSE(ServerJson::ReadPlayer(json)) << json;
    // Null is fine for the id, nickname and colour as a whole, and an empty notifications object
    // is enough to satisfy the reader.
    const auto nulls =
        ServerJson::ReadPlayer(R"({"id":null,"nickname":null,"color":null,"notifications":{}})");
    ASSERT_TRUE(nulls);
    EXPECT_FALSE(nulls->id);
    EXPECT_FALSE(nulls->color);
}

TEST(ServerRecordsTest, KingdomReplyWithRegionsAttacksAndMembers) {
    // The four regions cover no attack, a finish time without a zone, one with an offset, and an
    // attack without a finish time.
    const auto kingdom = ServerJson::ReadKingdom(
        R"({"id":"k1","name":"Purrland","Level":3,"battleStarted":true,"numberOfPlayers":5,)"
        R"("regions":[{"id":2,"name":"Hill","ownerId":null,"attack":null},)"
        R"({"id":4,"ownerId":"p2","attack":{"attackerId":"p3","attackerRecordTime":65000,"levelPlayed":7,)"
        R"("finishAttackTime":"2025-01-01T10:00:00"}},)"
        R"({"id":5,"attack":{"attackerId":"p3","finishAttackTime":"2025-01-01T12:00:00.5+02:00"}},)"
        R"({"id":6,"attack":{"attackerId":"p3"}}],)"
        R"("players":[{"id":"p2","socialName":"Sam","nickname":""},{"id":"p3","socialName":"Al","nickname":"Ace"}]})");
    ASSERT_TRUE(kingdom);
    EXPECT_EQ(kingdom->level, 3) << "names are matched whatever their letter case";
    ASSERT_EQ(kingdom->regions.size(), 4u);
    EXPECT_FALSE(kingdom->regions[0].attack);
    ASSERT_TRUE(kingdom->regions[1].attack);
    // 1735725600 seconds after the Unix epoch is 10:00 UTC on 1 January 2025, the instant both
    // dated regions are measured against.
    const DateTime newYearTen(
        DateTime::UNIX_EPOCH_TICKS + 1735725600LL * DateTime::TICKS_PER_SECOND,
        DateTime::Kind::Utc);
    EXPECT_EQ(kingdom->regions[1].attack->finishAttackTime, newYearTen) << "no zone reads as UTC";
    // 12:00:00.5 at +02:00 is 10:00:00.5 UTC, so the offset is subtracted and the half second is
    // kept.
    EXPECT_EQ(kingdom->regions[2].attack->finishAttackTime,
              DateTime(newYearTen.Ticks() + DateTime::TICKS_PER_SECOND / 2, DateTime::Kind::Utc));
    // An absent finish time reads as the minimum value; a null one makes the reply unreadable, as
    // the list below shows.
    EXPECT_TRUE(kingdom->regions[3].attack->finishAttackTime.IsMinValue());
    // An empty nickname falls back to the social name; otherwise the nickname wins.
    EXPECT_EQ(kingdom->players[0].GetDisplayName(), "Sam");
    EXPECT_EQ(kingdom->players[1].GetDisplayName(), "Ace");

    // Both lists must be there, and one bad finish time in a single region rejects the whole
    // kingdom instead of just that region.
    const std::vector<std::string> unreadable = {
        R"({"regions":[]})", R"({"players":[]})",
        R"({"regions":[{"id":1,"attack":{"finishAttackTime":null}}],"players":[]})",
        R"({"regions":[{"id":1,"attack":{"finishAttackTime":"yesterday"}}],"players":[]})",
        R"({"level":null,"regions":[],"players":[]})"};
    for (const std::string& json : unreadable) EXPECT_FALSE(ServerJson::ReadKingdom(json)) << json;
}

TEST(ServerRecordsTest, ErrorResponseKeepsItsMessageAsItCame) {
    // The tags come through neither stripped nor escaped, so whatever displays the message
    // receives them as they are.
    const auto error =
        ServerJson::ReadErrorResponse(R"({"code":409,"message":"<color=red>No</color>"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "<color=red>No</color>");
}

}  // namespace
