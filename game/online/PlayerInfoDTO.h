#pragma once

#include <glm/glm.hpp>
#include <string>

// One row of the kingdom map's member list; never sent.
struct PlayerInfoDTO {
    std::string name;
    int regionsCount = 0;
    bool attacked = false;
    // Channels 0 to 1; opaque green for a member without a colour.
    glm::vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
};
