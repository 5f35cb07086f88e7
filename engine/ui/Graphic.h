#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a Canvas draws: a colour over the object's rect. Graphics draw in
// hierarchy order (see Canvas::GetGraphicsInDrawOrder); raycastTarget says
// whether touches stop on it.
class Graphic : public Component {
  public:
    glm::vec4 GetColor() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The object's RectTransform, or nullptr on an object without one.
    RectTransform* GetRectTransform() const;
    // The nearest Canvas above (or on) this object.
    Canvas* GetCanvas() const;

    // Bounds of the rect on the screen, in pixels from the bottom-left.
    virtual Rect GetScreenRect() const;
    // Whether a touch at the screen point stops on this graphic.
    virtual bool IsRaycastHit(const glm::vec2& screenPoint) const;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

  private:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
