#include <gtest/gtest.h>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/TtfTextMeasurer.h"

namespace {

class TtfTextMeasurerTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::TextMetrics::SetMeasurer(nullptr); }
};

TEST_F(TtfTextMeasurerTest, MeasuresWithTheFontAndWrapsByWords) {
    if (!engine::TtfTextMeasurer::Install()) GTEST_SKIP() << "no DejaVu font on this machine";
    using engine::TextMetrics;
    const glm::vec2 one = TextMetrics::Measure("Milk", 36.0f, false, 0.0f);
    const glm::vec2 two = TextMetrics::Measure("Milk Milk", 36.0f, false, 0.0f);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(two.x, 2.0f * one.x) << "the blank has a width";
    EXPECT_GT(TextMetrics::Measure("Milk", 36.0f, true, 0.0f).x, one.x) << "bold is wider";
    EXPECT_EQ(TextMetrics::Measure("", 36.0f, false, 0.0f), glm::vec2(0.0f));

    // Wrapped at a width that holds one word: two lines, no wider than a word.
    const glm::vec2 wrapped = TextMetrics::Measure("Milk Milk", 36.0f, false, one.x + 2.0f);
    EXPECT_FLOAT_EQ(wrapped.y, 2.0f * one.y);
    EXPECT_LE(wrapped.x, one.x + 2.0f);
    // A word longer than the width stands alone on its line.
    const glm::vec2 narrow = TextMetrics::Measure("Milk", 36.0f, false, 5.0f);
    EXPECT_FLOAT_EQ(narrow.y, one.y);
}

}  // namespace
