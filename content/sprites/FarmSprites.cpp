/*
 * Fills the sprite style tables with the farm's look: three named panel styles, then a list of
 * words that each select an icon shape. Several words may share one shape, as "storm" and
 * "thunder" do. The words are handed over in array order, and that order is part of the result.
 */
#include "content/sprites/FarmSprites.h"

#include <utility>

#include "engine/ui/SpriteStyles.h"

namespace content {

void RegisterFarmSprites() {
    using engine::IconShape;
    using engine::SpriteStyle;
    using engine::SpriteStyles;
    using Fill = SpriteStyle::Fill;
    // The braces after each fill hold two colours as red, green and blue fractions from 0 to 1.
    SpriteStyles::RegisterStyle("button",
                                {Fill::Raised, {0.98f, 0.60f, 0.16f}, {0.72f, 0.36f, 0.08f}});
    SpriteStyles::RegisterStyle("popupBackground",
                                {Fill::Raised, {0.27f, 0.50f, 0.70f}, {0.16f, 0.32f, 0.48f}});
    SpriteStyles::RegisterStyle("startMenuBackground",
                                {Fill::Gradient, {0.45f, 0.74f, 0.96f}, {0.38f, 0.68f, 0.30f}});

    // Weather words first: "thunderCloud" is a thunder icon, "sunCloud" a cloud.
    const std::pair<const char*, IconShape> words[] = {
        {"thunder", IconShape::Thunder}, {"storm", IconShape::Thunder},
        {"rain", IconShape::Rain},       {"cloud", IconShape::Cloud},
        {"sun", IconShape::Sun},         {"bottle", IconShape::Bottle},
        {"milk", IconShape::Bottle},     {"heart", IconShape::Heart},
        {"life", IconShape::Heart},      {"lives", IconShape::Heart},
        {"star", IconShape::Star},       {"ham", IconShape::Meat},
        {"pepper", IconShape::Pepper},   {"mushroom", IconShape::Mushroom},
        {"cow", IconShape::HornedHead},
    };
    // Keep registration in array order: a new word goes above the broader words that can share a
    // name with it.
    for (const auto& [word, shape] : words) SpriteStyles::RegisterIconWord(word, shape);
}

}  // namespace content
