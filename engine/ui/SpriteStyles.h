#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

// The pictograms the window backend can draw in place of a sprite picture.
enum class IconShape {
    None = -1,
    Bottle = 0,
    Heart,
    Star,
    Meat,
    Pepper,
    Mushroom,
    Sun,
    Cloud,
    Rain,
    Thunder,
    HornedHead,
    Disc
};

// How the window backend draws an Image whose sprite is a name without a
// picture. A style gives a white image its colours by the sprite's exact
// name; an icon word turns any sprite whose name holds it into a pictogram.
// The game registers both at start-up:
//
//     engine::SpriteStyles::RegisterStyle("okButton", {SpriteStyle::Fill::Raised,
//                                                      {0.3f, 0.8f, 0.3f}, {0.1f, 0.5f, 0.1f}});
//     engine::SpriteStyles::RegisterIconWord("coin", engine::IconShape::Disc);
//
// A name is split into words at case changes and punctuation ("sunCloud":
// sun, cloud); a word matches an icon word, its plural, or holds it glued to
// another ("thundercloud"). Icon words are tried in the order registered, so
// register the more telling first. The first registration of a name or word
// stands; later ones are ignored.
struct SpriteStyle {
    enum class Fill { Flat, Raised, Gradient };
    Fill fill = Fill::Flat;
    glm::vec3 top{1.0f};     // the face, or the gradient's top
    glm::vec3 bottom{1.0f};  // the rim under a raised face, or the gradient's bottom
};

class SpriteStyles {
  public:
    static bool RegisterStyle(const std::string& sprite, const SpriteStyle& style);
    static bool RegisterIconWord(const std::string& word, IconShape shape);
    // The style of that exact sprite name; nullptr for none.
    static const SpriteStyle* FindStyle(std::string_view sprite);
    // The pictogram a sprite name asks for; None when no icon word matches.
    static IconShape IconFor(std::string_view sprite);
    // No styles and no icon words (tests).
    static void ResetForTests();
};

}  // namespace engine
