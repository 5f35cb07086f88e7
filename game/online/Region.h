#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/online/Attack.h"
#include "game/online/RegionDTO.h"
#include "game/online/RegionPlayer.h"
#include "game/online/RegionPlayerDTO.h"
#include "game/state/ColorDTO.h"

// One house group of the kingdom map: its number (from its object's name),
// its owner's colour on the roofs, and a flash while an attack concerns it.
class Region : public engine::Component {
    ENGINE_COMPONENT(Region)
  public:
    static inline const glm::vec4 gray1{71.0f / 255.0f, 71.0f / 255.0f, 71.0f / 255.0f, 1.0f};
    static inline const glm::vec4 gray2{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};

    // By the map at each fetch: name, owner and attack from the record.
    void SetData(const RegionDTO& record, const std::map<std::string, RegionPlayerDTO>& members);
    // A flash runs and the region is mine.
    bool IsMyRegionUnderAttack() const;

    void SetOwner(const std::optional<std::string>& ownerId,
                  const std::map<std::string, RegionPlayerDTO>& members);
    void SetAttack(const std::optional<AttackDTO>& record,
                   const std::map<std::string, RegionPlayerDTO>& members);
    void SetColor(const std::optional<ColorDTO>& color);
    void SetRoofColor(const glm::vec4& color);
    void ConfigureAttackWarning();
    void SetRegionAttacked();
    void SetMyRegionAttacked();
    void ChangeColor();
    void PopulateId();

    void Awake() override;
    void Update() override;

    int id = 0;
    std::string regionName;
    // The roofs to colour, set in the scene.
    std::vector<engine::Ref<engine::MeshRenderer>> roofsMeshes;
    std::optional<RegionPlayer> owner;
    std::optional<Attack> attack;
    glm::vec4 roofColor{1.0f};
    bool regionUnderAttack = false;
    float timeElapsed = 0.0f;
    float changeInterval = 0.5f;
    bool colorSwitch = false;
    glm::vec4 flashingColors[2] = {glm::vec4(1.0f), glm::vec4(1.0f)};

  private:
    static bool IsMe(const std::string& playerId);
    void StartFlash(const glm::vec4& first, const glm::vec4& second);
};
