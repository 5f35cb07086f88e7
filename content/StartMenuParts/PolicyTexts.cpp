/*
 * Holds the wording of the privacy and terms dialogs as constant strings with external linkage,
 * which they get only because the header's extern declarations are seen first: a namespace-scope
 * const would otherwise stay private to its source file.
 */
#include "content/StartMenuParts/PolicyTexts.h"

namespace content::policy_texts {

const char* const PRIVACY_TITLE = "Privacy Policy";

// Adjacent literals join into one string, so a piece needs a trailing space unless it ends in a
// newline or is the last.
const char* const PRIVACY_TEXT =
    "On this device PurloCat keeps your progress (levels, stars, best times), lives, bottles "
    "and boosters, your settings, your nickname and house colour, and the player id our "
    "server gives you.\n"
    "To our game server it sends your player id, nickname, house colour, game-services name, "
    "push-message token, journey level and notification choices, to run the kingdom mode; it asks "
    "whether one of "
    "your regions is under attack. A feedback message goes with your e-mail if you give one "
    "and a short description of the device (system, model, memory, screen, game version).\n"
    "Nothing is sold or shared with anyone else.";

const char* const TERMS_TITLE = "Terms";

const char* const TERMS_TEXT =
    "PurloCat is free to play. Bottles, lives and boosters are part of the game and have no "
    "value outside it. Keep your nickname friendly: we may change or remove one that is not. "
    "The kingdom mode needs our server; it may be down at times, and your journey never "
    "depends on it. You may stop playing and delete the game at any time, which removes "
    "everything it kept on this device.";

}  // namespace content::policy_texts
