#pragma once

// The four push-message switches, inside the player request and reply.
struct NotificationsDTO {
    bool regionAttackedOn = false;
    bool attackBackOn = false;
    bool kingdomReadyOn = false;
    bool levelChangeOn = false;
};
