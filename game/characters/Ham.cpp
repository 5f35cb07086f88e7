#include "game/characters/Ham.h"

#include "game/characters/Dog.h"

bool Ham::StartBeeingEaten(Dog* eater) {
    if (!eater) return false;
    if (Dog* eating = dog.Get()) return eating == eater;
    dog = eater;
    return true;
}
