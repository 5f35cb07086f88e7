#pragma once

#include "engine/core/Component.h"

// The other platform's notifications: not implemented there either.
class iOSNotifications : public engine::Component {
    ENGINE_COMPONENT(iOSNotifications)
};
