/*
 * Pairs the speaker of a chat line with its text; a default line belongs to the cat.
 */
#pragma once

#include <string>
#include <utility>

#include "game/state/ChatSender.h"

// One line of a win chat.
class ChatMessage {
  public:
    ChatMessage() = default;
    ChatMessage(ChatSender from, std::string text) : sender(from), message(std::move(text)) {}

    ChatSender GetSender() const { return sender; }
    void SetSender(ChatSender value) { sender = value; }
    const std::string& GetMessage() const { return message; }
    void SetMessage(std::string value) { message = std::move(value); }

    // Compares both fields: the same text from the other speaker is a different line.
    bool operator==(const ChatMessage&) const = default;

  private:
    ChatSender sender = ChatSender::CAT;
    std::string message;
};
