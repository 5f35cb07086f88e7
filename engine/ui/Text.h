#pragma once

#include <optional>
#include <string>

#include "engine/ui/ColorGradient.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: a string drawn in the rect with a size, alignment and colour, or
// a colour-gradient preset when one is set.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Style { Normal, Bold, Italic, BoldAndItalic };

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float GetFontSize() const { return fontSize; }
    void SetFontSize(float value);
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { alignment = value; }
    Style GetStyle() const { return style; }
    void SetStyle(Style value) { style = value; }
    // Long lines wrap at the rect's width when set.
    bool GetWordWrap() const { return wordWrap; }
    void SetWordWrap(bool value) { wordWrap = value; }

    const std::optional<ColorGradient>& GetColorGradient() const { return gradient; }
    void SetColorGradient(const ColorGradient& value) { gradient = value; }
    void ClearColorGradient() { gradient.reset(); }

  private:
    std::string text;
    float fontSize = 36.0f;
    Alignment alignment = Alignment::MiddleCenter;
    Style style = Style::Normal;
    bool wordWrap = true;
    std::optional<ColorGradient> gradient;
};

}  // namespace engine
