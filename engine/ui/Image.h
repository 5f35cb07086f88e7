#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture (a sprite by name) tinted by the graphic's colour. An empty
// sprite draws a plain rectangle of the colour.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    // How the picture fills the rect.
    enum class Type { Simple, Sliced, Filled, RoundedRect, Icon };

    const std::string& GetSprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }
    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    // Share of a Filled image that is drawn, 0..1.
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

  private:
    std::string sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace engine
