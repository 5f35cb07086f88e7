#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSource.h"

namespace content {

// One journey farm as authored in content/data/levels/level-NN.json: the ground,
// the fence, the animals, the hazards and the props. Plain data; the level
// builders turn it into a scene. Positions are world metres with y = 0: every
// character and prop stands on the ground at its x, z. The file format is
// described in content/data/levels/README.md.
struct LevelLayout {
    enum class AnimalKind { Cow, Sheep, BlackSheep, Camel };

    // A round bump of the ground: height at the centre, falling to 0 at radius
    // along half a cosine wave.
    struct Hill {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 1.0f;
        float height = 0.0f;
    };

    struct Terrain {
        std::string look = "meadow";  // "meadow" or "farEast"
        glm::vec2 origin{0.0f};       // x, z of the ground's corner
        glm::vec2 size{60.0f};
        float resolution = 1.0f;  // metres between height samples
        std::vector<Hill> hills;

        float GetTerrainHeight(float x, float z) const;
    };

    struct Fence {
        glm::vec3 position{0.0f};
        std::vector<glm::vec3> points;  // relative to position, in order around the farm
        float postSpacing = 2.0f;       // the most room between two "Shear2" posts
    };

    struct Animal {
        AnimalKind kind = AnimalKind::Cow;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;  // degrees
        bool gas = false;  // a gas cow; only cows have it
    };

    // A dog, a lizard or a wanderer: only a spot to stand on at the start.
    struct Spot {
        glm::vec3 position{0.0f};
    };

    struct FemaleCat {
        glm::vec3 position{0.0f};
        float speed = 1.0f;  // 0: she stands
    };

    struct Wanderer {
        std::string kind;
        glm::vec3 position{0.0f};
    };

    struct Tractor {
        std::vector<glm::vec3> waypoints;  // at least two; it starts on the first
        float speed = 1.0f;
    };

    // Swings about its pivot: a bar of length metres from position.
    struct Gate {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        float length = 3.0f;
        float rotationSpeed = 20.0f;   // degrees per second
        float rotationAngle = 150.0f;  // degrees of one swing
    };

    // An obstacle the navmesh leaves out. Round kinds (tree, rock, pond, bamboo,
    // lantern) stand as upright cylinders of diameter size.x; the others as boxes.
    struct Prop {
        std::string kind;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        glm::vec3 size{1.0f};

        bool IsRound() const;
    };

    int level = 0;
    Terrain terrain;
    Fence fence;
    std::vector<Animal> animals;
    std::vector<Spot> dogs;
    std::vector<Spot> lizards;
    std::optional<Tractor> tractor;
    std::vector<Gate> gates;
    std::vector<FemaleCat> femaleCats;
    std::vector<Wanderer> wanderers;
    std::vector<Prop> props;

    // The fence corners in world coordinates: position plus each point, as the
    // level controller builds its fence polygon.
    std::vector<glm::vec3> GetFencesPoints() const;
    // Where the "Shear2" posts stand: every corner, and evenly between corners
    // so that no two neighbours are more than postSpacing apart.
    std::vector<glm::vec3> GetFencePostPositions() const;
    // The fence polygon's area in square metres, on x-z.
    float GetFenceArea() const;
    // The ground, fence and props as the navmesh sees them, over the fence's box
    // plus margin metres.
    engine::NavMeshSource GetNavMeshSource(float margin = 1.0f) const;

    static const char* GetAnimalKindName(AnimalKind kind);
};

// Reads levels/level-NN.json of the content folder. A missing, malformed or
// invalid file gives nothing and the reason in error (when given): the caller
// decides the fallback.
std::optional<LevelLayout> LoadLevelLayout(int level, std::string* error = nullptr);
// The same from a given file; expectedLevel is the number its "level" must hold.
std::optional<LevelLayout> LoadLevelLayoutFile(const std::filesystem::path& path, int expectedLevel,
                                               std::string* error = nullptr);
// The same from the text of a file.
std::optional<LevelLayout> ParseLevelLayout(const std::string& text, int expectedLevel,
                                            std::string* error = nullptr);
// levels/level-NN.json under the content folder.
std::filesystem::path GetLevelLayoutPath(int level);

}  // namespace content
