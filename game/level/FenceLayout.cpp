#include "game/level/FenceLayout.h"
