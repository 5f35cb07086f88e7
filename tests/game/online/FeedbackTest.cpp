/*
 * Fills in and sends the feedback form, reached through the settings dialog of the shipped start
 * menu, with a test server receiving the messages. SetUp installs a made-up device and clicks its
 * way to the open form. The tests then type into the fields, press the send button, let the
 * request settle and compare what the server got with what the form shows. The address pattern is
 * tested on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "game/menus/Feedback.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/game/online/OnlineFixture.h"

namespace online_test {
namespace {

const std::string FORM = "Canvas/Settings/Feedback";
const std::string WINDOW = FORM + "/Window";

// The feedback form as the settings dialog opens it in the start menu.
class FeedbackTest : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        device = std::make_shared<engine::FixedDeviceInfo>();
        // A copy of the device's values; the changes count only once Set has handed them back.
        engine::DeviceDescription description = device->Describe();
        description.operatingSystem = "TestOS 3";
        description.deviceModel = "Cat Phone";
        description.systemMemoryMegabytes = 3072;
        description.processorCount = 6;
        description.reachability = engine::DeviceDescription::Reachability::CarrierDataNetwork;
        device->Set(description);
        engine::DeviceInfo::Install(device);
        content::RegisterGameScenes();
        driver.LoadScene("StartMenu");
        driver.Click("Canvas/SettingsButton");
        // The feedback button is part of the settings dialog, so that dialog gets its frames to
        // open before the next click.
        driver.RunFrames(2);
        driver.Click("Canvas/Settings/Window/FeedbackButton");
        driver.RunFrames(2);
    }
    void TearDown() override {
        // The installed device is global and would otherwise still be there for the next test.
        engine::DeviceInfo::Install(nullptr);
        OnlineFixture::TearDown();
    }
    Feedback* Form() const {
        engine::GameObject* object = driver.FindObject(FORM);
        // Null once the form has been destroyed, which is how the tests see that it closed.
        return object ? object->GetComponent<Feedback>() : nullptr;
    }
    engine::InputField* Field(const std::string& name) const {
        // The field has to exist: the lookup is used unchecked, so this is no way to test for a
        // closed form.
        return driver.FindObject(WINDOW + "/" + name)->GetComponent<engine::InputField>();
    }
    bool IsShown(const std::string& path) const {
        engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }

    engine::TestDriver driver;
    std::shared_ptr<engine::FixedDeviceInfo> device;
};

TEST_F(FeedbackTest, SendsMessageEmailAndDeviceThenCloses) {
    ASSERT_TRUE(Form());
    // Player and level are stored after the form was opened, so the request must read them when it
    // is sent.
    CustomPlayerPrefs::SetPlayerId("p-7");
    CustomPlayerPrefs::SetLevelFinished(4);
    Field("FeedbackInput")->SetText("The cows are great");
    Field("EmailInput")->SetText("a@b.c");
    EXPECT_EQ(driver.ReadText(WINDOW + "/CharactersCount"), "18/2000");
    driver.Click(WINDOW + "/SendButton");
    Settle();

    ASSERT_EQ(server->GetFeedbacks().size(), 1u);
    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/feedbacks");
    // Compared as text, so the order of the keys counts too. CarrierDataNetwork becomes "Mobile
    // Data", and memory and cores go out as numbers.
    EXPECT_EQ(
        requests[0].body,
        R"({"playerId":"p-7","os":"TestOS 3","deviceModel":"Cat Phone","feedback":"The cows are great",)"
        R"("email":"a@b.c","screenResolution":")" +
            std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height) +
            R"(","memorySize":3072,"cpuCores":6,"gameVersion":")" +
            engine::DeviceInfo::AppVersion() +
            R"(","connectionType":"Mobile Data","journeyLevel":4})");
    driver.RunFrames(2);
    EXPECT_FALSE(Form()) << "the form is gone after a sent message";
}

TEST_F(FeedbackTest, FailedSendShowsTheErrorNoticeAndKeepsTheText) {
    // The fault answers one request. The first send fails on it and stores nothing, the second
    // reaches the server's normal handling, which makes one feedback in all.
    server->AddFault({.pathPrefix = "/api/v1/feedbacks", .status = 500, .body = "down"});
    Field("FeedbackInput")->SetText("Hello");
    driver.Click(WINDOW + "/SendButton");
    Settle();
    ASSERT_TRUE(Form());
    EXPECT_TRUE(IsShown(FORM + "/ErrorModal"));
    EXPECT_EQ(Field("FeedbackInput")->GetText(), "Hello");
    driver.Click(FORM + "/ErrorModal/Window/OkButton");
    driver.WaitRealtime(0.5);
    driver.Click(WINDOW + "/SendButton");
    Settle();
    EXPECT_EQ(server->GetFeedbacks().size(), 1u) << "the player may send again";
}

TEST_F(FeedbackTest, InvalidInputNeverReachesTheServer) {
    Field("EmailInput")->SetText("no-at-sign");
    Field("FeedbackInput")->SetText("Hi");
    driver.Click(WINDOW + "/SendButton");
    EXPECT_TRUE(IsShown(WINDOW + "/EmailWarning"));
    // Clearing the field is enough to take the warning away, without another press of the send
    // button.
    Field("EmailInput")->SetText("");
    EXPECT_FALSE(IsShown(WINDOW + "/EmailWarning")) << "an empty address is fine";
    // The address is valid by now, so the empty message alone stops this send.
    Field("FeedbackInput")->SetText("");
    driver.Click(WINDOW + "/SendButton");
    EXPECT_TRUE(IsShown(WINDOW + "/FeedbackWarning"));
    Settle();
    EXPECT_TRUE(server->GetRequests().empty());

    Field("FeedbackInput")->SetText("   ");
    driver.Click(WINDOW + "/SendButton");
    Settle();
    ASSERT_EQ(server->GetFeedbacks().size(), 1u) << "spaces are a message";
    // A missing address is sent as an empty string.
    EXPECT_EQ(server->GetFeedbacks()[0]["email"], "");
}

TEST_F(FeedbackTest, TheLimitCountsCharactersNotBytes) {
    std::string long_text;
    // This letter takes two bytes in UTF-8: 2100 characters are 4200 bytes. The cut to 2000
    // characters leaves 4000 bytes, where a limit on bytes would have kept 1000 characters.
    for (int i = 0; i < 2100; ++i) long_text += "é";
    Field("FeedbackInput")->SetText(long_text);
    EXPECT_EQ(driver.ReadText(WINDOW + "/CharactersCount"), "2000/2000");
    EXPECT_EQ(engine::InputField::CountCharacters(Field("FeedbackInput")->GetText()), 2000);
    // The record holds to it even for text that bypassed the field.
    const FeedbackRequestDTO record = Feedback::BuildRequest(long_text, "");
    EXPECT_EQ(engine::InputField::CountCharacters(record.feedback), 2000);
    EXPECT_EQ(record.feedback.size(), 4000u);
}

TEST(FeedbackEmailTest, PatternCases) {
    // An address needs a single @ with text before it, and after it a dot with text on both sides.
    // So "a@.c" fails, while further dots on either side of the @ are fine. Blanks are refused,
    // letters outside ASCII are not.
    const std::pair<const char*, bool> cases[] = {
        {"a@b.c", true},    {"a@bc", false},    {"a b@c.d", false}, {"a@b.c d", false},
        {"a@@b.c", false},  {"a@b@c.d", false}, {"", false},        {"@b.c", false},
        {"ab.c@d.e", true}, {"a@b.c.d", true},  {"a@.c", false},    {"é@ü.ß", true},
    };
    for (const auto& [email, valid] : cases)
        EXPECT_EQ(Feedback::IsValidEmail(email), valid) << email;
}

}  // namespace
}  // namespace online_test
