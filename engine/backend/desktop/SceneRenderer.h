#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/desktop/GlProgram.h"

namespace engine {

class Camera;
class HeightField;
class MeshRenderer;
class TerrainCollider;
class UiRenderer;

// Draws what the engine's cameras see, lowest depth first: every
// MeshRenderer as its MeshLibrary mesh lit by the first directional Light (or
// a default sun), blob shadows under the meshes that ask for one, particles as soft discs,
// outlines as a rim around the highlighted object, and Billboard-kind
// renderers (mood icons, with the sprite of an Image on their object) as icons
// over the view. A TerrainCollider's height field is drawn as a grass grid in
// its look's palette (the material name of the ground quad under it, which
// the grid replaces), over a wide meadow to the horizon. A scene of meshes
// that stand on the ground and no ground of its own gets a default meadow.
class SceneRenderer {
  public:
    explicit SceneRenderer(UiRenderer& ui);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const glm::ivec2& screen);

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei count = 0;
    };
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 local;
        glm::vec4 color;
    };

    struct TerrainMesh {
        std::weak_ptr<const HeightField> field;
        std::string look;
        GpuMesh mesh;
    };

    const GpuMesh& Mesh(const std::string& name);
    const GpuMesh& Terrain(const TerrainCollider& terrain, const std::string& look);
    void DrawGround(const std::vector<TerrainCollider*>& terrains);
    void DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& tint);
    GpuMesh Upload(const struct MeshData& data);
    void DrawCamera(const Camera& camera, const glm::ivec2& screen,
                    const std::vector<MeshRenderer*>& renderers);
    void DrawRenderer(MeshRenderer& renderer, const glm::mat4& model);
    void DrawOutlines(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection);
    void DrawSprites(const std::vector<SpriteVertex>& vertices, float hardness);
    void DrawIcons(const Camera& camera, const glm::ivec2& screen,
                   const std::vector<MeshRenderer*>& billboards);

    UiRenderer& ui;
    GlProgram meshProgram;
    GlProgram spriteProgram;
    std::map<std::string, GpuMesh> meshes;
    GpuMesh meadow;
    std::vector<TerrainMesh> terrainMeshes;
    GLuint spriteVao = 0;
    GLuint spriteVbo = 0;
};

}  // namespace engine
