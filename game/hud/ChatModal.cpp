#include "game/hud/ChatModal.h"
