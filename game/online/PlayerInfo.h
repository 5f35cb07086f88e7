#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the kingdom map's member list.
class PlayerInfo : public engine::Component {
    ENGINE_COMPONENT(PlayerInfo)
  public:
    void SetName(const std::string& shownName);
    // "-" for none, "1 region", "N regions".
    void SetRegionsCount(int count);
    void SetAttacked(bool attacked);
    void SetHouse(const glm::vec4& color);

    // Set in the scene.
    engine::Ref<engine::Text> playerNameTMP;
    engine::Ref<engine::Text> regionsCountTMP;
    engine::Ref<engine::GameObject> attackedWarning;
    engine::Ref<engine::Image> houseImage;
};
