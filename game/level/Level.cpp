#include "game/level/Level.h"

#include "engine/core/Engine.h"

std::shared_ptr<Level> Level::singleton;

void Level::ConfigureLevel() {
    catPosition = DEFAULT_CAT_POSITION;
    InstantiateSingleton();
    dogAttackSeconds = DEFAULT_DOG_ATTACK_SECONDS;
    dogPauseAttackSeconds = DEFAULT_DOG_PAUSE_ATTACK_SECONDS;
    dogAttackSpeed = DEFAULT_DOG_ATTACK_SPEED;
}

std::vector<ChatMessage> Level::GetChatMessages() const {
    return {ChatMessage(ChatSender::CAT, DEFAULT_CHAT_LINE)};
}

void Level::InstantiateSingleton() {
    // A definition whose scene has ended (or that was destroyed) is kept in
    // memory for its answers but no longer counts as registered.
    const bool otherLive = singleton && singleton.get() != this && !singleton->IsDestroyed();
    if (otherLive) {
        engine::Destroy(this);
        return;
    }
    // Components live in shared pointers; one made any other way cannot be shared.
    if (auto self = weak_from_this().lock()) singleton = std::static_pointer_cast<Level>(self);
}
