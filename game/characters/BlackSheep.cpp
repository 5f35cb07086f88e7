#include "game/characters/BlackSheep.h"
