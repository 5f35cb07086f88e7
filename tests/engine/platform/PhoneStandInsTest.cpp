#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/ReviewService.h"
#include "engine/platform/ServicePump.h"
#include "engine/platform/ShareDialog.h"
#include "engine/platform/UrlOpener.h"

namespace {

TEST(ReviewServiceTest, AnswersLaterAndATicketServesOneLaunch) {
    engine::RecordingReviewService review;
    std::optional<engine::ReviewService::Ticket> ticket;
    review.RequestReviewFlow([&](auto given, const auto& error) {
        EXPECT_FALSE(error);
        ticket = given;
    });
    EXPECT_FALSE(ticket) << "never inside the request";
    engine::ServicePump::Pump();
    ASSERT_TRUE(ticket);

    std::vector<std::optional<std::string>> launches;
    // Both launches are made with the same ticket before any pump. After one pump the first
    // reports no error and the second reports one, and only the first counts as launched.
    review.LaunchReviewFlow(*ticket, [&](const auto& error) { launches.push_back(error); });
    review.LaunchReviewFlow(*ticket, [&](const auto& error) { launches.push_back(error); });
    EXPECT_TRUE(launches.empty());
    engine::ServicePump::Pump();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_FALSE(launches[0]);
    EXPECT_TRUE(launches[1]) << "a used ticket fails";
    EXPECT_EQ(review.GetLaunchedCount(), 1);
    EXPECT_EQ(review.GetCalls(), (std::vector<std::string>{"request", "launch", "launch"}));
}

TEST(ReviewServiceTest, ScriptedFailures) {
    engine::RecordingReviewService review;
    review.SetRequestFails(true);
    bool failed = false;
    // A failed request must give both signs at once: no ticket and an error.
    review.RequestReviewFlow([&](auto given, const auto& error) { failed = !given && error; });
    engine::ServicePump::Pump();
    EXPECT_TRUE(failed);
}

TEST(DesktopStandInsTest, ReviewAndShareOpenTheirAddresses) {
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::UrlOpener::Install(opener);
    engine::StorePageReviewService review("https://store.example/game");
    // The launch is made inside the callback of the first pump, so a second pump follows for
    // whatever that launch queued. The launch takes a null callback.
    review.RequestReviewFlow(
        [&](auto ticket, const auto&) { review.LaunchReviewFlow(*ticket, nullptr); });
    engine::ServicePump::Pump();
    engine::ServicePump::Pump();

    engine::LinkOpeningShareDialog share;
    share.SetMode(engine::ShareDialog::Mode::Native);
    share.ShareLink({"https://share.example/1.png", "title", "description", "picture"});
    EXPECT_EQ(opener->GetOpened(), (std::vector<std::string>{"https://store.example/game",
                                                             "https://share.example/1.png"}));
    ASSERT_EQ(share.GetShares().size(), 1u);
    EXPECT_EQ(share.GetShares()[0].mode, engine::ShareDialog::Mode::Native);
    // The opener is shared by the whole process, so it is taken out again for later tests.
    engine::UrlOpener::Install(nullptr);
}

}  // namespace
