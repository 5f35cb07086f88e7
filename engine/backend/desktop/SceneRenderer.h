#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GpuMesh.h"
#include "engine/backend/desktop/GroundRenderer.h"
#include "engine/math/Bounds.h"

namespace engine {

class Camera;
class MeshRenderer;
class TerrainCollider;
class UiRenderer;

// Draws what the engine's cameras see, lowest depth first: every
// MeshRenderer as its MeshLibrary mesh lit by the first directional Light (or
// a default sun), blob shadows under the meshes that ask for one, particles as soft discs,
// outlines as a rim around the highlighted object, and Billboard-kind
// renderers (mood icons, with the sprite of an Image on their object) as icons
// over the view. The ground is the GroundRenderer's: a TerrainCollider's
// field (the ground quad under it stands for it), or a default meadow for a
// scene of meshes that stand on the ground and no ground of its own. Meshes
// outside a camera's view are not drawn.
class SceneRenderer {
  public:
    explicit SceneRenderer(UiRenderer& ui);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const glm::ivec2& screen);

  private:
    struct LoadedMesh {
        GpuMesh full;
        GpuMesh coarse;  // made the first time the mesh is drawn small
        Bounds bounds;   // of its own corners, for the view test
    };
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 local;
        glm::vec4 color;
    };
    // A renderer a camera draws, where, and as what; no mesh when it lies
    // outside the view.
    struct Drawn {
        MeshRenderer* renderer;
        glm::mat4 model;
        const GpuMesh* mesh;
    };

    LoadedMesh& Mesh(const std::string& name);
    // The mesh's coarse copy, made the first time it is asked for.
    const GpuMesh& Coarse(LoadedMesh& loaded, const std::string& name);
    void DrawCamera(const Camera& camera, const glm::ivec2& screen);
    void DrawRenderer(const MeshRenderer& renderer, const glm::mat4& model, const GpuMesh& mesh);
    void DrawOutlines(const std::vector<MeshRenderer*>& highlighted);
    void DrawSprites(const std::vector<SpriteVertex>& vertices, float hardness);
    void DrawIcons(const Camera& camera, const glm::ivec2& screen,
                   const std::vector<MeshRenderer*>& icons);

    UiRenderer& ui;
    GlProgram meshProgram;
    GlProgram spriteProgram;
    GroundRenderer ground;
    std::map<std::string, LoadedMesh> meshes;
    GLuint spriteVao = 0;
    GLuint spriteVbo = 0;
    // Kept from frame to frame so that a frame allocates nothing.
    std::vector<MeshRenderer*> renderers;
    std::vector<Drawn> opaque, transparent;
    std::vector<MeshRenderer*> billboards, outlined;
    std::vector<const TerrainCollider*> terrains;
    std::vector<SpriteVertex> sprites;
};

}  // namespace engine
