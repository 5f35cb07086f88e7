/*
 * Keeps one line or block of text and passes each way of changing it through the same two steps:
 * Filter decides which characters stay, Assign stores the result, refreshes the label and
 * placeholder and, if asked, raises onValueChanged. Typed text and keys count only while this
 * field holds the focus, a single reference shared by all fields. Moving the focus ends the
 * previous field's edit first. Text is handled as whole UTF-8 characters, so limits and Backspace
 * never split one.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A function-local static, so it is built on first use and at most one field can hold the focus.
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

// Splits UTF-8 into code points; an invalid byte stands alone, so nothing
// typed can run past the end of the string.
std::vector<std::string> SplitCharacters(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the length: 0xE2 shifted right by 4 is 0xE, so three
        // bytes.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the string falls back to a single byte, which keeps the
        // reads below in bounds.
        if (i + length > utf8.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) length = 1;
        out.push_back(utf8.substr(i, length));
        i += length;
    }
    return out;
}

bool IsEmailCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr would also match a zero byte, but Filter drops control characters before it asks.
    return std::strchr("!#$%&'*+-/=?^_`{|}~.@", c) != nullptr;
}

}  // namespace

int InputField::CountCharacters(const std::string& utf8) {
    return static_cast<int>(SplitCharacters(utf8).size());
}

// Starts from text already accepted and appends the characters of added that pass, so the rules
// see what precedes each one. For IntegerNumber, "1-2" added to an empty text gives "12", while
// "-12" stays whole.
std::string InputField::Filter(const std::string& current, const std::string& added) const {
    std::string out = current;
    int count = CountCharacters(out);
    for (const std::string& ch : SplitCharacters(added)) {
        // Only accepted characters count, so dropped ones use up none of the limit.
        if (characterLimit > 0 && count >= characterLimit) break;
        const char c = ch[0];
        if (ch.size() == 1 && (c == '\n' || c == '\r') && !IsMultiLine()) continue;
        // Multi-line text drops the carriage return too, so a CR LF pair is stored as one newline.
        if (ch.size() == 1 && c == '\r') continue;
        if (ch.size() == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
            continue;
        switch (contentType) {
            case ContentType::Standard:
                break;
            case ContentType::IntegerNumber:
                // Digits, and one minus sign in front.
                if (ch.size() != 1) continue;
                if (c == '-' && !out.empty()) continue;
                if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) continue;
                break;
            case ContentType::EmailAddress:
                // Longer sequences are non-ASCII characters, which this type refuses.
                if (ch.size() != 1 || !IsEmailCharacter(c)) continue;
                // Looks in out, which includes the current text, so a second @ is dropped even
                // when typed later.
                if (c == '@' && out.find('@') != std::string::npos) continue;
                break;
        }
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    Assign(Filter({}, value), true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Assign(Filter({}, value), false);
}

// Takes text that has already been filtered. An unchanged value raises no event but still
// refreshes the visuals.
void InputField::Assign(std::string value, bool notify) {
    if (value == text) {
        UpdateVisuals();
        return;
    }
    text = std::move(value);
    UpdateVisuals();
    // Comes last, so a handler reads the new text and finds the label already updated.
    if (notify) onValueChanged.Invoke();
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = std::max(0, value);
    // Filters the stored text again from empty, so a lower limit cuts off its end at once; zero or
    // less removes the limit.
    Assign(Filter({}, text), true);
}

void InputField::SetContentType(ContentType value) {
    contentType = value;
    Assign(Filter({}, text), true);
}

void InputField::SetLineType(LineType value) {
    lineType = value;
    Assign(Filter({}, text), true);
}

void InputField::SetTextComponent(Text* value) {
    textComponent = Ref<Text>(value);
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* value) {
    placeholder = Ref<Graphic>(value);
    UpdateVisuals();
}

bool InputField::IsFocused() const {
    return Focused().Get() == this;
}

InputField* InputField::GetFocused() {
    InputField* field = Focused().Get();
    // A field can hold the focus reference while it is not active and enabled; callers then get
    // nullptr.
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled() || IsFocused()) return;
    // The other field's onEndEdit runs here, before this field takes the focus.
    if (InputField* other = Focused().Get()) other->DeactivateInputField();
    Focused() = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Focus is cleared before the event, so a handler that calls this again returns at once and
    // onEndEdit runs once per edit.
    Focused() = {};
    onEndEdit.Invoke();
}

void InputField::ReceiveText(const std::string& utf8) {
    if (!IsFocused()) return;
    Assign(Filter(text, utf8), true);
}

void InputField::ReceiveKey(Key key) {
    if (!IsFocused()) return;
    switch (key) {
        case Key::Backspace: {
            auto characters = SplitCharacters(text);
            if (characters.empty()) return;
            // Removes the byte length of the last character, so a three-byte character goes in one
            // press.
            Assign(text.substr(0, text.size() - characters.back().size()), true);
            break;
        }
        case Key::Delete:
            break;  // the caret stays at the end: nothing lies after it
        case Key::Enter:
            if (IsMultiLine())
                ReceiveText("\n");
            else
                DeactivateInputField();
            break;
        case Key::Escape:
            DeactivateInputField();
            break;
    }
}

void InputField::OnEnable() {
    UpdateVisuals();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Drops the focus without raising onEndEdit.
    if (IsFocused()) Focused() = {};
}

void InputField::UpdateVisuals() const {
    if (Text* label = textComponent.Get()) label->SetText(text);
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine
