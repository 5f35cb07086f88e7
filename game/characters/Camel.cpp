#include "game/characters/Camel.h"
