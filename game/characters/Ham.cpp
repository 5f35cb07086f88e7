#include "game/characters/Ham.h"

#include "game/characters/Dog.h"

bool Ham::StartBeeingEaten(Dog* eater) {
    if (!eater) return false;
    if (Dog* owner = dog.Get()) return owner == eater;
    dog = eater;
    return true;
}
