#include "engine/backend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/backend/desktop/SceneShaders.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/backend/desktop/meshes/CharacterMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

constexpr int MAX_PARTS = 8;
const glm::vec3 DEFAULT_SUN = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));

// A wide patchy meadow a little below y = 0, so ground the scene brings wins.
MeshData BuildMeadow() {
    MeshBuilder b;
    constexpr int HALF = 40;
    constexpr float CELL = 3.0f;
    for (int x = -HALF; x < HALF; ++x)
        for (int z = -HALF; z < HALF; ++z) {
            // Cheap hash noise: neighbouring tiles differ a little in shade.
            const unsigned h = (static_cast<unsigned>(x + HALF) * 73856093u) ^
                               (static_cast<unsigned>(z + HALF) * 19349663u);
            const float shade = 0.96f + 0.05f * static_cast<float>(h % 97) / 97.0f;
            b.Color(glm::vec3(0.38f, 0.62f, 0.25f) * shade);
            const glm::vec3 a(x * CELL, -0.02f, z * CELL),
                c((x + 1) * CELL, -0.02f, (z + 1) * CELL);
            b.Triangle(a, {a.x, a.y, c.z}, c, {a.x, -1.0f, a.z});
            b.Triangle(a, c, {c.x, a.y, a.z}, {a.x, -1.0f, a.z});
        }
    return b.Take();
}

// At most this many cells along a side; a finer field is drawn coarser.
constexpr int MAX_TERRAIN_CELLS = 256;
const std::string FAR_EAST_LOOK = "farEast";

unsigned CellHash(int x, int z) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Distance from a point to the nearest of two winding paths across the field.
float PathDistance(const glm::vec2& p, const glm::vec2& centre, const glm::vec2& size) {
    const glm::vec2 q = p - centre;
    const float alongX = std::abs(q.y - size.y * 0.12f - 3.0f * std::sin(q.x * 0.13f));
    const float alongZ = std::abs(q.x + size.x * 0.18f - 2.5f * std::sin(q.y * 0.11f + 1.0f));
    return std::min(alongX, alongZ);
}

// The grass of a cell: the look's green, patchy at two scales, a little
// lighter on rises; the far east has warmer grass and sandy paths.
glm::vec3 GroundColor(const std::string& look, const glm::vec2& p, const glm::vec2& centre,
                      const glm::vec2& size, float rise, unsigned hash) {
    const bool farEast = look == FAR_EAST_LOOK;
    const glm::vec3 grass =
        farEast ? glm::vec3(0.55f, 0.67f, 0.30f) : glm::vec3(0.36f, 0.64f, 0.25f);
    const glm::vec3 dry = farEast ? glm::vec3(0.66f, 0.68f, 0.34f) : glm::vec3(0.47f, 0.70f, 0.28f);
    const float patch = 0.5f + 0.5f * std::sin(p.x * 0.23f + 0.7f) * std::sin(p.y * 0.19f);
    glm::vec3 color = glm::mix(grass, dry, 0.45f * patch);
    color *= 0.975f + 0.035f * static_cast<float>(hash % 101) / 100.0f;
    color *= 1.0f + std::clamp(rise, -1.0f, 2.0f) * 0.04f;
    if (farEast) {
        const float path = PathDistance(p, centre, size);
        if (path < 1.4f)
            color = glm::mix(glm::vec3(0.80f, 0.70f, 0.50f), color, path / 1.4f * 0.4f);
    }
    return color;
}

// The field as a flat-shaded grid in its own space plus `offset`.
MeshData BuildTerrainMesh(const HeightField& field, const glm::vec3& offset,
                          const std::string& look) {
    MeshBuilder b;
    const int resX = field.GetResolutionX(), resZ = field.GetResolutionZ();
    const int step =
        std::max(1, (std::max(resX, resZ) + MAX_TERRAIN_CELLS - 1) / MAX_TERRAIN_CELLS);
    const glm::vec3 origin = field.GetOrigin();
    const glm::vec2 size = field.GetSize();
    const glm::vec2 centre(origin.x + size.x * 0.5f, origin.z + size.y * 0.5f);
    const float base = field.GetMinHeight();
    const auto point = [&](int ix, int iz) {
        ix = std::min(ix, resX - 1);
        iz = std::min(iz, resZ - 1);
        return offset + glm::vec3(origin.x + ix * field.GetCellSizeX(),
                                  origin.y + field.GetSample(ix, iz),
                                  origin.z + iz * field.GetCellSizeZ());
    };
    for (int ix = 0; ix < resX - 1; ix += step)
        for (int iz = 0; iz < resZ - 1; iz += step) {
            const glm::vec3 a = point(ix, iz), bx = point(ix + step, iz), bz = point(ix, iz + step),
                            c = point(ix + step, iz + step);
            const glm::vec3 middle = (a + c) * 0.5f;
            b.Color(GroundColor(look, {middle.x - offset.x, middle.z - offset.z}, centre, size,
                                middle.y - offset.y - base, CellHash(ix, iz)));
            const glm::vec3 below = middle - glm::vec3(0.0f, 10.0f, 0.0f);
            b.Triangle(a, bz, c, below);
            b.Triangle(a, c, bx, below);
        }
    return b.Take();
}

// The look a terrain's ground quad carries; empty when it has none.
std::string TerrainLook(const TerrainCollider& terrain) {
    for (const MeshRenderer* r : terrain.GetGameObject().GetComponentsInChildren<MeshRenderer>())
        if (r->GetMeshName() == MeshLibrary::QUAD)
            if (const auto material = r->GetSharedMaterial()) return material->GetName();
    return {};
}

// A flat quad under a terrain is the stand-in for the ground the grid draws.
bool IsTerrainStandIn(const MeshRenderer& renderer) {
    if (renderer.GetMeshName() != MeshLibrary::QUAD) return false;
    const TerrainCollider* terrain =
        renderer.GetGameObject().GetComponentInParent<TerrainCollider>();
    return terrain && terrain->IsActiveAndEnabled();
}

bool NeedsMeadow(const std::vector<MeshRenderer*>& renderers) {
    bool standing = false;
    for (const MeshRenderer* r : renderers) {
        const MeshEntry& entry = r->GetMeshEntry();
        if (entry.isGround) return false;  // the scene's own ground
        if (entry.needsGround) standing = true;
    }
    return standing;
}

}  // namespace

SceneRenderer::SceneRenderer(UiRenderer& uiRenderer)
    : ui(uiRenderer),
      meshProgram(scene_shaders::MESH_VERTEX, scene_shaders::MESH_FRAGMENT),
      spriteProgram(scene_shaders::SPRITE_VERTEX, scene_shaders::SPRITE_FRAGMENT) {
    meadow = Upload(BuildMeadow());
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    };
    for (auto& [kind, mesh] : meshes) release(mesh);
    for (TerrainMesh& t : terrainMeshes) release(t.mesh);
    release(meadow);
    glDeleteBuffers(1, &spriteVbo);
    glDeleteVertexArrays(1, &spriteVao);
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) {
    GpuMesh mesh;
    mesh.count = static_cast<GLsizei>(data.vertices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, part)));
    glBindVertexArray(0);
    return mesh;
}

const SceneRenderer::GpuMesh& SceneRenderer::Mesh(const std::string& name) {
    if (auto it = meshes.find(name); it != meshes.end()) return it->second;
    return meshes.emplace(name, Upload(MeshLibrary::Get(name).build())).first->second;
}

void SceneRenderer::Draw(const glm::ivec2& screen) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });

    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // With no camera, or one that does not clear, the frame starts from the sky.
    glClearColor(0.53f, 0.78f, 0.93f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (cameras.empty()) return;

    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
        if (r->IsActiveAndEnabled() && !IsTerrainStandIn(*r)) renderers.push_back(r);
    // Grids of fields that are gone are dropped; a field still in use keeps its grid.
    std::erase_if(terrainMeshes, [](TerrainMesh& t) {
        if (!t.field.expired()) return false;
        glDeleteBuffers(1, &t.mesh.vbo);
        glDeleteVertexArrays(1, &t.mesh.vao);
        return true;
    });
    for (const Camera* camera : cameras) DrawCamera(*camera, screen, renderers);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawCamera(const Camera& camera, const glm::ivec2& screen,
                               const std::vector<MeshRenderer*>& all) {
    const Rect rect = camera.GetPixelRect();
    if (rect.width < 1.0f || rect.height < 1.0f) return;
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y),
               static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y),
              static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
    glEnable(GL_SCISSOR_TEST);
    const glm::vec4 background = camera.GetBackgroundColor();
    if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.GetClearFlags() == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    std::vector<MeshRenderer*> opaque, transparent, billboards, outlined;
    for (MeshRenderer* r : all) {
        if (!camera.DrawsLayer(r->GetGameObject().GetLayer())) continue;
        if (r->GetMeshName() == MeshLibrary::BILLBOARD) {
            billboards.push_back(r);
            continue;
        }
        const auto& materials = r->GetSharedMaterials();
        const bool seeThrough = std::any_of(materials.begin(), materials.end(), [](const auto& m) {
            return m && m->GetColor().a < 0.99f;
        });
        (seeThrough ? transparent : opaque).push_back(r);
        if (const auto* outline = r->GetGameObject().GetComponentInParent<Outline>();
            outline && outline->IsActiveAndEnabled())
            outlined.push_back(r);
    }

    const glm::mat4 viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    glm::vec3 sunDirection = DEFAULT_SUN;
    glm::vec3 sunColor(0.75f, 0.72f, 0.62f);
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        sunDirection = glm::normalize(light->GetTransform().GetForward());
        sunColor = glm::vec3(light->GetColor()) * light->GetIntensity() * 0.8f;
        break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    meshProgram.Use();
    meshProgram.SetMat4("uViewProjection", viewProjection);
    meshProgram.SetVec3("uLightDirection", sunDirection);
    meshProgram.SetVec3("uLightColor", sunColor);
    meshProgram.SetVec3("uSkyAmbient", {0.62f, 0.66f, 0.72f});
    meshProgram.SetVec3("uGroundAmbient", {0.42f, 0.4f, 0.34f});
    meshProgram.SetVec3("uCameraPosition", camera.GetTransform().GetPosition());
    meshProgram.SetVec3("uFogColor", glm::vec3(background));
    meshProgram.SetFloat("uFogDistance", std::max(30.0f, camera.GetFarClipPlane() * 0.08f));
    meshProgram.SetInt("uFlat", 0);

    std::vector<TerrainCollider*> terrains;
    for (TerrainCollider* t : FindObjectsOfType<TerrainCollider>())
        if (t->IsActiveAndEnabled() && camera.DrawsLayer(t->GetGameObject().GetLayer()))
            terrains.push_back(t);
    if (!terrains.empty())
        DrawGround(terrains);
    else if (NeedsMeadow(opaque))
        DrawMesh(meadow, glm::mat4(1.0f), glm::vec4(1.0f));
    for (MeshRenderer* r : opaque)
        DrawRenderer(*r, r->GetTransform().GetLocalToWorldMatrix() *
                             CharacterMotion::ForRenderer(*r, static_cast<float>(Time::time)));

    // Blob shadows and particles blend over the solid world without hiding it.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::vector<SpriteVertex> shadows;
    for (const MeshRenderer* r : opaque) {
        if (!r->GetCastShadows() || !r->GetMeshEntry().blobShadow) continue;
        const Bounds bounds = r->GetBounds();
        const glm::vec3 feet(bounds.center.x, bounds.GetMin().y + 0.03f, bounds.center.z);
        const glm::vec2 half = glm::vec2(bounds.extents.x, bounds.extents.z) * 1.25f;
        const glm::vec4 shade(0.05f, 0.1f, 0.03f, 0.38f);
        const SpriteVertex quad[4] = {{feet + glm::vec3(-half.x, 0, -half.y), {0, 0}, shade},
                                      {feet + glm::vec3(-half.x, 0, half.y), {0, 1}, shade},
                                      {feet + glm::vec3(half.x, 0, half.y), {1, 1}, shade},
                                      {feet + glm::vec3(half.x, 0, -half.y), {1, 0}, shade}};
        for (int i : {0, 1, 2, 0, 2, 3}) shadows.push_back(quad[i]);
    }
    spriteProgram.Use();
    spriteProgram.SetMat4("uViewProjection", viewProjection);
    DrawSprites(shadows, 0.35f);

    meshProgram.Use();
    for (MeshRenderer* r : transparent) DrawRenderer(*r, r->GetTransform().GetLocalToWorldMatrix());

    const glm::vec3 right = camera.GetTransform().GetRight();
    const glm::vec3 up = camera.GetTransform().GetUp();
    std::vector<SpriteVertex> puffs;
    for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->IsActiveAndEnabled()) continue;
        for (const Particle& p : system->GetParticles()) {
            const float half = p.size * 0.5f;
            glm::vec4 color = p.color;
            color.a *= 1.0f - p.GetAge01();
            const glm::vec3 r = right * half, u = up * half;
            const SpriteVertex quad[4] = {{p.position - r - u, {0, 0}, color},
                                          {p.position - r + u, {0, 1}, color},
                                          {p.position + r + u, {1, 1}, color},
                                          {p.position + r - u, {1, 0}, color}};
            for (int i : {0, 1, 2, 0, 2, 3}) puffs.push_back(quad[i]);
        }
    }
    spriteProgram.Use();
    DrawSprites(puffs, 0.0f);
    glDepthMask(GL_TRUE);

    DrawOutlines(outlined, viewProjection);
    DrawIcons(camera, screen, billboards);
}

const SceneRenderer::GpuMesh& SceneRenderer::Terrain(const TerrainCollider& terrain,
                                                     const std::string& look) {
    const std::shared_ptr<const HeightField> field = terrain.GetSharedHeightField();
    for (const TerrainMesh& t : terrainMeshes)
        if (t.field.lock() == field && t.look == look) return t.mesh;
    // A field is placed at its object's position when it is first seen; a
    // level's ground does not move.
    TerrainMesh made{field, look,
                     Upload(BuildTerrainMesh(*field, terrain.GetTransform().GetPosition(), look))};
    terrainMeshes.push_back(made);
    return terrainMeshes.back().mesh;
}

void SceneRenderer::DrawGround(const std::vector<TerrainCollider*>& terrains) {
    // The meadow reaches to the horizon a little under the lowest field.
    glm::vec3 low(0.0f);
    float lowest = std::numeric_limits<float>::max();
    std::string look;
    for (const TerrainCollider* t : terrains) {
        const HeightField& field = t->GetHeightField();
        const glm::vec3 at = t->GetTransform().GetPosition();
        if (at.y + field.GetMinHeight() < lowest) {
            lowest = at.y + field.GetMinHeight();
            const glm::vec2 size = field.GetSize();
            low = at + field.GetOrigin() + glm::vec3(size.x * 0.5f, 0.0f, size.y * 0.5f);
            look = TerrainLook(*t);
        }
    }
    const glm::vec4 tint = look == FAR_EAST_LOOK ? glm::vec4(1.3f, 1.06f, 1.1f, 1.0f)
                                                 : glm::vec4(0.95f, 1.0f, 0.95f, 1.0f);
    DrawMesh(meadow, glm::translate(glm::mat4(1.0f), glm::vec3(low.x, lowest - 0.05f, low.z)),
             tint);
    for (const TerrainCollider* t : terrains)
        DrawMesh(Terrain(*t, TerrainLook(*t)), glm::mat4(1.0f), glm::vec4(1.0f));
}

void SceneRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, const glm::vec4& tint) {
    glm::vec4 tints[MAX_PARTS];
    for (glm::vec4& t : tints) t = tint;
    glUniform4fv(glGetUniformLocation(meshProgram.GetId(), "uPartTint"), MAX_PARTS, &tints[0].x);
    meshProgram.SetMat4("uModel", model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(glGetUniformLocation(meshProgram.GetId(), "uNormalMatrix"), 1, GL_FALSE,
                       &normalMatrix[0][0]);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void SceneRenderer::DrawRenderer(MeshRenderer& renderer, const glm::mat4& model) {
    glm::vec4 tints[MAX_PARTS];
    const auto& materials = renderer.GetSharedMaterials();
    for (int i = 0; i < MAX_PARTS; ++i)
        tints[i] = i < static_cast<int>(materials.size()) && materials[i] ? materials[i]->GetColor()
                                                                          : glm::vec4(1.0f);
    glUniform4fv(glGetUniformLocation(meshProgram.GetId(), "uPartTint"), MAX_PARTS, &tints[0].x);
    meshProgram.SetMat4("uModel", model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(glGetUniformLocation(meshProgram.GetId(), "uNormalMatrix"), 1, GL_FALSE,
                       &normalMatrix[0][0]);
    const GpuMesh& mesh = Mesh(renderer.GetMeshName());
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void SceneRenderer::DrawOutlines(const std::vector<MeshRenderer*>& renderers,
                                 const glm::mat4& viewProjection) {
    if (renderers.empty()) return;
    (void)viewProjection;
    meshProgram.Use();
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    for (MeshRenderer* r : renderers) {
        const Outline* outline = r->GetGameObject().GetComponentInParent<Outline>();
        const glm::mat4 model = r->GetTransform().GetLocalToWorldMatrix();
        // Mark the object's own pixels, then draw a slightly larger copy
        // around its centre everywhere else: the rim shows even behind others.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        meshProgram.SetInt("uFlat", 1);
        DrawRenderer(*r, model);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        const glm::vec3 center = r->GetLocalBounds().center;
        const float grow = 1.0f + std::clamp(outline->GetWidth(), 0.0f, 20.0f) * 0.02f;
        glm::mat4 bigger = glm::translate(model, center);
        bigger = glm::scale(bigger, glm::vec3(grow));
        bigger = glm::translate(bigger, -center);
        meshProgram.SetVec4("uFlatColor", outline->GetColor());
        DrawRenderer(*r, bigger);
        meshProgram.SetInt("uFlat", 0);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, float hardness) {
    if (vertices.empty()) return;
    spriteProgram.SetFloat("uHardness", hardness);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

void SceneRenderer::DrawIcons(const Camera& camera, const glm::ivec2& screen,
                              const std::vector<MeshRenderer*>& billboards) {
    if (billboards.empty()) return;
    const Rect rect = camera.GetPixelRect();
    glViewport(0, 0, screen.x, screen.y);
    ui.Begin(screen);
    const float tanHalf = std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f);
    for (const MeshRenderer* r : billboards) {
        const glm::vec3 screenPoint = camera.WorldToScreenPoint(r->GetTransform().GetPosition());
        if (screenPoint.z <= camera.GetNearClipPlane()) continue;
        const float worldSize = std::abs(r->GetTransform().GetLossyScale().x);
        const float pixels = camera.IsOrthographic()
                                 ? worldSize * rect.height / (2.0f * camera.GetOrthographicSize())
                                 : worldSize * rect.height / (2.0f * screenPoint.z * tanHalf);
        const auto material = r->GetSharedMaterial();
        UiRenderer::Icon icon = UiRenderer::Icon::None;
        glm::vec4 color = material ? material->GetColor() : glm::vec4(1.0f);
        // The sprite an Image on the icon's object shows wins (the mood's weather).
        if (const Image* image = r->GetGameObject().GetComponent<Image>()) {
            if (!image->IsEnabled()) continue;
            icon = UiRenderer::IconForSprite(image->GetSprite());
            color *= image->GetColor();
        }
        if (icon == UiRenderer::Icon::None && material)
            icon = UiRenderer::IconForSprite(material->GetName());
        if (icon == UiRenderer::Icon::None)
            icon = UiRenderer::IconForSprite(r->GetGameObject().GetName());
        if (icon == UiRenderer::Icon::None) icon = UiRenderer::Icon::Disc;
        ui.DrawIcon(glm::vec2(screenPoint), pixels, icon, color);
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
