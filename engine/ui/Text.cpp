/*
 * Stores a label's font size, replacing zero, negative or NaN input with 1.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetFontSize(float value) {
    fontSize = value > 0.0f ? value : 1.0f;
}

}  // namespace engine
