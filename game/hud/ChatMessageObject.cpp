/*
 * Measures a message as wrapped text and sizes the bubble's box and row to it before showing it; a
 * missing label leaves everything as it was.
 */
#include "game/hud/ChatMessageObject.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "game/ui/AudioManager.h"

void ChatMessageObject::SetMessage(const std::string& message) {
    engine::Text* label = tmpMessage.Get();
    if (!label) return;
    const bool bold = label->GetStyle() == engine::Text::Style::Bold ||
                      label->GetStyle() == engine::Text::Style::BoldAndItalic;
    const glm::vec2 preferred =
        engine::TextMetrics::Measure(message, label->GetFontSize(), bold, TEXT_WIDTH);
    if (engine::RectTransform* box = textContainer.Get())
        box->SetSizeDelta(
            {std::min(preferred.x + BOX_MARGIN, static_cast<float>(MAX_LINE_WIDTH)), preferred.y});
    if (engine::RectTransform* row = messageContainer.Get())
        row->SetSizeDelta({static_cast<float>(MAX_MESSAGE_WIDTH), preferred.y});
    label->SetText(message);
}

void ChatMessageObject::PlaySound() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayMessage();
}
