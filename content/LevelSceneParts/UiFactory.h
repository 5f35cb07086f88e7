#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Scene;
class Text;
class Transform;
}  // namespace engine
class ButtonToggle;

// Small helpers for the scene builders' interface objects. Positions and
// sizes are canvas units (reference 1920 x 1080) relative to the anchor.
namespace content::ui {

struct Placement {
    glm::vec2 anchor{0.5f, 0.5f};  // in the parent's rect; also the pivot
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

engine::GameObject* CreatePanel(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, const Placement& placement);
// A panel stretched over the whole parent.
engine::GameObject* CreateFullPanel(engine::Scene& scene, const std::string& name,
                                    engine::Transform* parent);
engine::Text* CreateText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         const std::string& text, const Placement& placement,
                         float fontSize = 36.0f);
engine::Image* CreateImage(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           const std::string& sprite, const Placement& placement);
// An image with a Button, a PurloCatButton (click sound) and a "Text" label child.
engine::Button* CreateButton(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, const std::string& label,
                             const Placement& placement, engine::Text** labelOut = nullptr);
// The "open" and "close" states a dialog plays, on unscaled time so that
// dialogs work while the game is paused.
void AddDialogAnimator(engine::GameObject& object);
// A dialog: a dimmed full-screen backdrop that catches the taps behind it,
// with the dialog animator, and a centred "Window" of the given size.
engine::GameObject* CreateDialog(engine::Scene& scene, const std::string& name,
                                 engine::Transform& parent, const glm::vec2& windowSize);
engine::Transform& WindowOf(engine::GameObject& dialog);
// A text field on a light box, with a grey placeholder.
engine::InputField* CreateInputField(engine::Scene& scene, const std::string& name,
                                     engine::Transform* parent, const std::string& placeholder,
                                     const Placement& placement, float fontSize = 40.0f);
// An on/off switch whose own button flips it: knob, "ON"/"OFF" label, and a
// green and a red background.
ButtonToggle* CreateToggle(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           const Placement& placement);

}  // namespace content::ui
