#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GpuMesh.h"

namespace engine {

class HeightField;
struct SceneLighting;
class TerrainCollider;

// The ground under a scene. A TerrainCollider's height field is drawn as a
// flat-shaded grid of grass cells in its look's palette (the material name of
// the ground quad under it), over a wide meadow of patchy tiles to the
// horizon a little under the lowest field. The meadow leaves out what the
// field covers, so no pixel of grass is shaded twice.
class GroundRenderer {
  public:
    GroundRenderer();
    ~GroundRenderer();
    GroundRenderer(const GroundRenderer&) = delete;
    GroundRenderer& operator=(const GroundRenderer&) = delete;

    // The fields, then the meadow around the lowest of them.
    void DrawFields(const std::vector<const TerrainCollider*>& terrains,
                    const SceneLighting& lighting);
    // The meadow alone about the origin, for standing meshes with no ground.
    void DrawMeadow(const SceneLighting& lighting);
    // Frees the grids of fields that are gone; a field in use keeps its grid.
    void ForgetGoneFields();

  private:
    struct Field {
        std::weak_ptr<const HeightField> field;
        std::string look;
        GpuMesh mesh;
        GLuint cellColors = 0;
        glm::vec2 cellOrigin{0.0f};
        glm::vec2 cellSize{1.0f};
        glm::ivec2 cellCount{0};
    };
    struct MeadowPlace {
        glm::vec3 centre{0.0f};
        glm::vec2 hole{0.0f};
        bool operator==(const MeadowPlace&) const = default;
    };

    const Field& FieldOf(const TerrainCollider& terrain, const std::string& look);
    void DrawMeadowAt(const MeadowPlace& place, const glm::vec4& tint);
    static void Release(Field& field);

    GlProgram program;
    std::vector<Field> fields;
    GpuMesh meadow;
    MeadowPlace meadowPlace;
    bool meadowBuilt = false;
};

}  // namespace engine
