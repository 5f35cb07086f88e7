/*
 * Checks that a service hands out one shared instance, which is made by its default factory unless
 * another is installed, and that a reset brings back a fresh default. Two small services with
 * visible state, a text and a count, show which instance is current.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "tests/support/EngineFixture.h"

namespace {

class Greeter : public engine::Service<Greeter> {
  public:
    explicit Greeter(std::string text = "hello") : greeting(std::move(text)) {}
    static std::shared_ptr<Greeter> MakeDefault() { return std::make_shared<Greeter>(); }
    std::string greeting;
};

class Counter : public engine::Service<Counter> {
  public:
    static std::shared_ptr<Counter> MakeDefault() { return std::make_shared<Counter>(); }
    int count = 0;
};

using ServiceTest = testing_support::EngineFixture;

TEST_F(ServiceTest, InstallReplacesTheDefaultAndNullOrResetBringsAFreshOne) {
    EXPECT_EQ(Greeter::Current().greeting, "hello");
    Greeter::Current().greeting = "changed";
    EXPECT_EQ(Greeter::Current().greeting, "changed") << "one instance for the whole process";

    // The test keeps its own shared pointer, so this instance outlives its replacement and can be
    // installed a second time below.
    auto installed = std::make_shared<Greeter>("installed");
    Greeter::Install(installed);
    EXPECT_EQ(&Greeter::Current(), installed.get());

    Greeter::Install(nullptr);
    // The greeting is "hello" and not "changed", so the default was built anew and the earlier one
    // was not brought back.
    EXPECT_EQ(Greeter::Current().greeting, "hello");

    Greeter::Install(installed);
    Greeter::Reset();
    EXPECT_EQ(Greeter::Current().greeting, "hello");
}

TEST_F(ServiceTest, ResetAllServicesResetsEachServiceThatWasUsed) {
    Greeter::Install(std::make_shared<Greeter>("fake"));
    // Used without an install, so the reset has to cover services that merely created their
    // default.
    Counter::Current().count = 7;

    engine::ResetAllServices();

    EXPECT_EQ(Greeter::Current().greeting, "hello");
    EXPECT_EQ(Counter::Current().count, 0);
}

}  // namespace
