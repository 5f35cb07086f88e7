#pragma once

// Who speaks a line of a win chat; the chat picks the bubble by it.
enum class ChatSender : int { CAT = 0, DOG = 1 };
