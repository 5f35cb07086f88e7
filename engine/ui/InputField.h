#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

// An editable line (or block) of text. While focused it takes typed text
// through ReceiveText and editing keys through ReceiveKey (the desktop
// backend feeds them from the keyboard; tests call them directly). The text
// component shows the text; the placeholder shows while the text is empty.
// onValueChanged runs after each change of the text, onEndEdit when editing
// ends (Enter on a single-line field, a press elsewhere, focus moved to
// another field, deactivation); read GetText there.
class InputField : public Component {
    ENGINE_COMPONENT(InputField)
  public:
    enum class ContentType { Standard, IntegerNumber, EmailAddress };
    enum class LineType { SingleLine, MultiLine };
    enum class Key { Backspace, Delete, Enter, Escape };

    Event onValueChanged;
    Event onEndEdit;

    const std::string& GetText() const { return text; }
    // Filtered by the content type, the line type and the character limit.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // Characters (not bytes) the text may hold; 0 means no limit.
    int GetCharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value);
    LineType GetLineType() const { return lineType; }
    void SetLineType(LineType value);
    bool IsMultiLine() const { return lineType == LineType::MultiLine; }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    Text* GetTextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* value);
    Graphic* GetPlaceholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* value);

    // --- focus ------------------------------------------------------------------
    bool IsFocused() const;
    // Focuses this field (ending the edit of another focused one); ignored
    // when not interactable or not shown.
    void ActivateInputField();
    // Ends the edit: onEndEdit runs when the field was focused.
    void DeactivateInputField();
    // The field that takes typed text now, or nullptr.
    static InputField* GetFocused();

    // --- typing (while focused) -------------------------------------------------------
    // UTF-8 text as typed; characters the field does not accept are dropped.
    void ReceiveText(const std::string& utf8);
    void ReceiveKey(Key key);

    // Number of characters (code points) of UTF-8 text.
    static int CountCharacters(const std::string& utf8);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::string Filter(const std::string& current, const std::string& added) const;
    void Assign(std::string value, bool notify);
    void UpdateVisuals() const;

    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
};

}  // namespace engine
