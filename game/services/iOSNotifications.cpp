#include "game/services/iOSNotifications.h"
