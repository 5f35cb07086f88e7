/*
 * Checks which icon the UI renderer picks for a sprite name, from a table of names and expected
 * icons.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/UiRenderer.h"

namespace {

TEST(UiRendererIcons, SpriteNamesPickIcons) {
    using Icon = engine::UiRenderer::Icon;
    // Names count by their words, split at capitals and underscores: "LivesIcon" gives the heart,
    // but "shampoo" does not give the ham. With several matches cloud beats sun and thunder beats
    // cloud.
    const std::pair<const char*, Icon> cases[] = {
        {"bottle", Icon::Bottle},
        {"MilkBottle", Icon::Bottle},
        {"heart", Icon::Heart},
        {"LivesIcon", Icon::Heart},
        {"star", Icon::Star},
        {"stars", Icon::Star},
        {"ham", Icon::Ham},
        {"pepper", Icon::Pepper},
        {"mushroom", Icon::Mushroom},
        {"sun", Icon::Sun},
        {"sunCloud", Icon::Cloud},
        {"cloud", Icon::Cloud},
        {"rain", Icon::Rain},
        {"thunder", Icon::Thunder},
        {"thundercloud", Icon::Thunder},
        {"thunder_cloud", Icon::Thunder},
        // Words that only contain an icon's name are not that icon.
        {"startMenuBackground", Icon::None},
        {"shampoo", Icon::None},
        {"button", Icon::None},
        {"", Icon::None},
        {"panel", Icon::None},
    };
    for (const auto& [sprite, icon] : cases)
        EXPECT_EQ(engine::UiRenderer::IconForSprite(sprite), icon) << sprite;
}

}  // namespace
