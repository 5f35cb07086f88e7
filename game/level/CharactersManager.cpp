#include "game/level/CharactersManager.h"

void CharactersManager::PutMyCatInInitialPosition() {
    // The player's cat and the start-spot search arrive with the cats.
}
