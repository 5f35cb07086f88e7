/*
 * Registers the farm's sprite styles, then looks names up in SpriteStyles: IconFor must give each
 * listed name its icon, or None, and FindStyle must know a style by its exact name only.
 */
#include <gtest/gtest.h>

#include "content/sprites/FarmSprites.h"
#include "engine/ui/SpriteStyles.h"

namespace {

TEST(FarmSprites, SpriteNamesPickIcons) {
    content::RegisterFarmSprites();
    using Icon = engine::IconShape;
    // A name with two icon words shows which one wins: "thunder_cloud" gives Thunder and
    // "sunCloud" gives Cloud. A plural and words joined in camel case still match, but
    // "startMenuBackground" must not pass for a star merely because it begins with those letters.
    const std::pair<const char*, Icon> cases[] = {
        {"bottle", Icon::Bottle},
        {"MilkBottle", Icon::Bottle},
        {"heart", Icon::Heart},
        {"LivesIcon", Icon::Heart},
        {"star", Icon::Star},
        {"stars", Icon::Star},
        {"ham", Icon::Meat},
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
        EXPECT_EQ(engine::SpriteStyles::IconFor(sprite), icon) << sprite;
    // Only the exact names are styled; anything else keeps its own colour.
    ASSERT_NE(engine::SpriteStyles::FindStyle("button"), nullptr);
    EXPECT_EQ(engine::SpriteStyles::FindStyle("button")->fill, engine::SpriteStyle::Fill::Raised);
    EXPECT_EQ(engine::SpriteStyles::FindStyle("buttons"), nullptr);
}

}  // namespace
