/*
 * Turns the live scene into GL draw calls, once per camera over the same window. Draw clears the
 * window and gathers the mesh renderers; DrawCamera then sorts them into lists and draws ground,
 * solid meshes, blob shadows, see-through meshes, particles, outlines and icons, in that order.
 * The blended passes are tested against the depth the solid ones wrote. GL state and program
 * uniforms carry over from pass to pass, so moving a pass means checking what it inherits. A
 * current GL context is needed from construction to destruction.
 */
#include "engine/backend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/backend/desktop/SceneLighting.h"
#include "engine/backend/desktop/SceneShaders.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/backend/desktop/meshes/CharacterMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Frustum.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/IndexedMesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Must match the size of uPartTint and the clamp to 7 in MESH_VERTEX.
constexpr int MAX_PARTS = 8;
// A mesh less tall than this on screen is drawn from its coarse copy, with
// this share of the round primitives' segments.
constexpr float COARSE_BELOW_PIXELS = 24.0f;
constexpr float COARSE_DETAIL = 0.5f;
// The way the light travels, so downwards; Shade negates it to get the direction towards the sun.
const glm::vec3 DEFAULT_SUN = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));

// The box of a mesh's own corners.
Bounds BoundsOf(const IndexedMesh& mesh) {
    // Without this, low and high would keep their extreme start values and the size would overflow
    // to minus infinity.
    if (mesh.vertices.empty()) return Bounds(glm::vec3(0.0f), glm::vec3(0.0f));
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const IndexedVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // Bounds takes a centre and a full size: corners (0,0,0) and (2,4,2) give centre (1,2,1) and
    // size (2,4,2).
    return Bounds((low + high) * 0.5f, high - low);
}

// The box in world space, with `model` applied.
Bounds Transformed(const Bounds& local, const glm::mat4& model) {
    const glm::vec3 centre(model * glm::vec4(local.center, 1.0f));
    const glm::mat3 m(model);
    // Each axis of the box adds its absolute reach along the world axes, which gives the smallest
    // upright box around the turned one. Extents (1,2,3) turned 90 degrees about y become (3,2,1).
    const glm::vec3 extents = glm::abs(m[0]) * local.extents.x + glm::abs(m[1]) * local.extents.y +
                              glm::abs(m[2]) * local.extents.z;
    return Bounds(centre, extents * 2.0f);
}

// A flat quad under a terrain is the stand-in for the ground the grid draws.
bool IsTerrainStandIn(const MeshRenderer& renderer) {
    if (renderer.GetMeshName() != MeshLibrary::QUAD) return false;
    const TerrainCollider* terrain =
        renderer.GetGameObject().GetComponentInParent<TerrainCollider>();
    return terrain && terrain->IsActiveAndEnabled();
}

// A template because Drawn is a private type of SceneRenderer that a free function cannot name.
// The list also holds meshes outside the view, so the meadow does not come and go as the camera
// turns.
template <class Drawn>
bool NeedsMeadow(const std::vector<Drawn>& drawn) {
    bool standing = false;
    for (const Drawn& d : drawn) {
        const MeshEntry& entry = d.renderer->GetMeshEntry();
        if (entry.isGround) return false;  // the scene's own ground
        if (entry.needsGround) standing = true;
    }
    return standing;
}

}  // namespace

// The vertex array remembers the sprite layout, so DrawSprites only has to bind it. The buffer
// must be bound before the attribute pointers are set, since each pointer captures the buffer
// bound at that moment. Locations 0, 1 and 2 match SPRITE_VERTEX.
SceneRenderer::SceneRenderer(UiRenderer& uiRenderer)
    : ui(uiRenderer),
      meshProgram(scene_shaders::MESH_VERTEX, scene_shaders::MESH_FRAGMENT),
      spriteProgram(scene_shaders::SPRITE_VERTEX, scene_shaders::SPRITE_FRAGMENT) {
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
    for (auto& [kind, mesh] : meshes) {
        mesh.full.Release();
        mesh.coarse.Release();
    }
    glDeleteBuffers(1, &spriteVbo);
    glDeleteVertexArrays(1, &spriteVao);
}

// Builds and uploads a mesh on first use and returns the cached one afterwards. DrawCamera keeps
// pointers into these entries while it loads further meshes; that works because inserting into a
// std::map does not move its existing elements, which a vector would not promise.
SceneRenderer::LoadedMesh& SceneRenderer::Mesh(const std::string& name) {
    if (auto it = meshes.find(name); it != meshes.end()) return it->second;
    const IndexedMesh indexed = IndexMesh(MeshLibrary::Get(name).build());
    return meshes.emplace(name, LoadedMesh{GpuMesh::Upload(indexed), {}, BoundsOf(indexed)})
        .first->second;
}

const GpuMesh& SceneRenderer::Coarse(LoadedMesh& loaded, const std::string& name) {
    if (!loaded.coarse.vao) {
        // The scope has to stay alive through the build below. The bounds stay those of the full
        // mesh, so the view test does not depend on which copy is drawn.
        const MeshBuilder::CoarseScope coarse(COARSE_DETAIL);
        loaded.coarse = GpuMesh::Upload(IndexMesh(MeshLibrary::Get(name).build()));
    }
    return loaded.coarse;
}

void SceneRenderer::Draw(const glm::ivec2& screen) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Stable, so cameras of equal depth keep their order and do not swap places between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });

    glViewport(0, 0, screen.x, screen.y);
    // glClear obeys the scissor box and the write masks, so whatever was left set before this
    // frame would otherwise limit the clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // With no camera, or one that does not clear, the frame starts from the
    // sky. The scene leaves alpha at zero: the window smooths the edges of
    // what has none, and the interface's coverage keeps it crisp.
    glClearColor(0.53f, 0.78f, 0.93f, 0.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (cameras.empty()) return;

    // Gathered once and shared by all cameras; layers are filtered per camera.
    renderers.clear();
    for (MeshRenderer* r : LiveObjectsOfType<MeshRenderer>())
        if (!IsTerrainStandIn(*r)) renderers.push_back(r);
    ground.ForgetGoneFields();
    for (const Camera* camera : cameras) DrawCamera(*camera, screen);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawCamera(const Camera& camera, const glm::ivec2& screen) {
    const Rect rect = camera.GetPixelRect();
    // The casts below cut fractions off, so a rectangle under one pixel would become an empty
    // viewport.
    if (rect.width < 1.0f || rect.height < 1.0f) return;
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y),
               static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
    // The viewport does not limit glClear, but the scissor box does: it keeps this camera's
    // clearing inside its own rectangle.
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y),
              static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
    glEnable(GL_SCISSOR_TEST);
    const glm::vec4 background = camera.GetBackgroundColor();
    // With any other flag nothing is cleared, and the camera draws over the colours and depth
    // already there.
    if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
        glClearColor(background.r, background.g, background.b, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.GetClearFlags() == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    SceneLighting lighting;
    lighting.viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    lighting.sunDirection = DEFAULT_SUN;
    lighting.sunColor = glm::vec3(0.75f, 0.72f, 0.62f);
    // Only the first live light is used; without one, the default sun set above stays.
    for (const Light* light : LiveObjectsOfType<Light>()) {
        lighting.sunDirection = glm::normalize(light->GetTransform().GetForward());
        lighting.sunColor = glm::vec3(light->GetColor()) * light->GetIntensity() * 0.8f;
        break;
    }
    lighting.cameraPosition = camera.GetTransform().GetPosition();
    lighting.cameraForward = camera.GetTransform().GetForward();
    lighting.orthographic = camera.IsOrthographic();
    lighting.fogColor = glm::vec3(background);
    // A far plane at 1000 gives 80, one at 200 gives 16 and is raised to 30. Shade starts the fog
    // at this distance and reaches its cap of 0.6 at 2.2 times it, so 30 means fog from 30 to 66.
    lighting.fogDistance = std::max(30.0f, camera.GetFarClipPlane() * 0.08f);
    const FrustumPlanes frustum = ExtractFrustumPlanes(lighting.viewProjection);
    // Pixels on screen per metre at unit depth (or at any depth, looking
    // straight along the view).
    const float pixelsPerMetre =
        camera.IsOrthographic()
            ? rect.height / (2.0f * std::max(camera.GetOrthographicSize(), 1e-4f))
            : rect.height / (2.0f * std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f));

    // What this camera sees, each with its model matrix; what lies outside
    // the view is left out, but still casts its shadow.
    opaque.clear();
    transparent.clear();
    billboards.clear();
    outlined.clear();
    for (MeshRenderer* r : renderers) {
        if (!camera.DrawsLayer(r->GetGameObject().GetLayer())) continue;
        // Billboards skip the view test, the outlines and the mesh passes; DrawIcons places them
        // on screen instead.
        if (r->GetMeshName() == MeshLibrary::BILLBOARD) {
            billboards.push_back(r);
            continue;
        }
        const auto& materials = r->GetSharedMaterials();
        // One material below 0.99 alpha sends the whole mesh to the blended pass. Empty material
        // slots do not count.
        const bool seeThrough = std::any_of(materials.begin(), materials.end(), [](const auto& m) {
            return m && m->GetColor().a < 0.99f;
        });
        if (const auto* outline = r->GetGameObject().GetComponentInParent<Outline>();
            outline && outline->IsActiveAndEnabled())
            outlined.push_back(r);
        // Character motion is applied to solid meshes only; see-through ones stay at their plain
        // transform.
        const glm::mat4 model =
            seeThrough ? r->GetTransform().GetLocalToWorldMatrix()
                       : r->GetTransform().GetLocalToWorldMatrix() *
                             CharacterMotion::ForRenderer(*r, static_cast<float>(Time::time));
        LoadedMesh& loaded = Mesh(r->GetMeshName());
        const Bounds world = Transformed(loaded.bounds, model);
        const GpuMesh* mesh = nullptr;
        if (TestPlanesAABB(frustum, world)) {
            const float depth =
                camera.IsOrthographic()
                    ? 1.0f
                    : glm::dot(world.center - lighting.cameraPosition, lighting.cameraForward);
            // The box's diagonal in pixels. At a 60 degree field of view and a height of 1080
            // there are about 935 pixels per metre at unit depth, so a 1 m diagonal covers 31
            // pixels at 30 m and uses the full mesh, but 19 at 50 m and uses the coarse one. The
            // near plane bounds the depth from below, because a box around the camera can have its
            // centre behind it.
            const float pixels = 2.0f * glm::length(world.extents) * pixelsPerMetre /
                                 std::max(depth, camera.GetNearClipPlane());
            mesh = pixels < COARSE_BELOW_PIXELS ? &Coarse(loaded, r->GetMeshName()) : &loaded.full;
        }
        (seeThrough ? transparent : opaque).push_back({r, model, mesh});
    }

    // Set in full because the previous camera's passes left blending on. Culling is off, so back
    // faces are drawn too, and FaceNormal turns their normal towards the eye.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    terrains.clear();
    for (const TerrainCollider* t : LiveObjectsOfType<TerrainCollider>())
        if (camera.DrawsLayer(t->GetGameObject().GetLayer())) terrains.push_back(t);
    // Terrain fields take precedence over the meadow. See-through meshes are not asked whether
    // they need ground.
    if (!terrains.empty())
        ground.DrawFields(terrains, lighting);
    else if (NeedsMeadow(opaque))
        ground.DrawMeadow(lighting);
    // The ground is most of the frame's pixels: handed to a threaded
    // rasteriser now, it is filled while the meshes are being prepared.
    glFlush();

    lighting.Apply(meshProgram);
    // Uniforms keep their values between draws: the previous camera's see-through pass left
    // uBlended at 1.
    meshProgram.SetInt("uFlat", 0);
    meshProgram.SetInt("uBlended", 0);
    for (const Drawn& d : opaque)
        if (d.mesh) DrawRenderer(*d.renderer, d.model, *d.mesh);

    // Blob shadows and particles blend over the solid world without hiding it.
    glEnable(GL_BLEND);
    // Colour blends by the source's alpha, while the alpha already in the frame is kept, so it
    // stays zero as the clear left it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    sprites.clear();
    // Goes through meshes outside the view as well, since their shadow may still reach into it.
    for (const Drawn& d : opaque) {
        const MeshRenderer* r = d.renderer;
        if (!r->GetCastShadows() || !r->GetMeshEntry().blobShadow) continue;
        const Bounds bounds = r->GetBounds();
        // Lifted 3 cm above the lowest point, so the disc does not flicker against ground at the
        // same height.
        const glm::vec3 feet(bounds.center.x, bounds.GetMin().y + 0.03f, bounds.center.z);
        // Extents are half sizes: a mesh 1 m wide gets a quad 1.25 m wide. The disc is at full
        // shade up to 0.35 of its radius and fades to nothing at the rim.
        const glm::vec2 half = glm::vec2(bounds.extents.x, bounds.extents.z) * 1.25f;
        const glm::vec4 shade(0.05f, 0.1f, 0.03f, 0.38f);
        const SpriteVertex quad[4] = {{feet + glm::vec3(-half.x, 0, -half.y), {0, 0}, shade},
                                      {feet + glm::vec3(-half.x, 0, half.y), {0, 1}, shade},
                                      {feet + glm::vec3(half.x, 0, half.y), {1, 1}, shade},
                                      {feet + glm::vec3(half.x, 0, -half.y), {1, 0}, shade}};
        for (int i : {0, 1, 2, 0, 2, 3}) sprites.push_back(quad[i]);
    }
    spriteProgram.Use();
    // Needed even when there are no shadows, because the particle pass reuses this value without
    // setting it again.
    spriteProgram.SetMat4("uViewProjection", lighting.viewProjection);
    DrawSprites(sprites, 0.35f);

    // The lighting uniforms are still in the program from Apply. With depth writes off,
    // see-through meshes do not hide one another.
    meshProgram.Use();
    meshProgram.SetInt("uBlended", 1);
    for (const Drawn& d : transparent)
        if (d.mesh) DrawRenderer(*d.renderer, d.model, *d.mesh);

    const glm::vec3 right = camera.GetTransform().GetRight();
    const glm::vec3 up = camera.GetTransform().GetUp();
    sprites.clear();
    for (const ParticleSystem* system : LiveObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : system->GetParticles()) {
            const float half = p.size * 0.5f;
            glm::vec4 color = p.color;
            // Fades linearly with age: an alpha of 0.8 is down to 0.4 halfway through the
            // particle's life.
            color.a *= 1.0f - p.GetAge01();
            const glm::vec3 r = right * half, u = up * half;
            const SpriteVertex quad[4] = {{p.position - r - u, {0, 0}, color},
                                          {p.position - r + u, {0, 1}, color},
                                          {p.position + r + u, {1, 1}, color},
                                          {p.position + r - u, {1, 0}, color}};
            for (int i : {0, 1, 2, 0, 2, 3}) sprites.push_back(quad[i]);
        }
    }
    spriteProgram.Use();
    // All systems go out in one draw call. Hardness 0 makes each disc fade from its very centre.
    DrawSprites(sprites, 0.0f);
    // Must be on again before the next clear, which would otherwise leave the depth buffer
    // untouched.
    glDepthMask(GL_TRUE);

    DrawOutlines(outlined);
    DrawIcons(camera, screen, billboards);
}

// Expects meshProgram to be current. All eight tints are sent every time, so no colour is left
// over from the previous mesh: with two materials, parts 0 and 1 are tinted and the rest stay
// white. Materials past the eighth are ignored.
void SceneRenderer::DrawRenderer(const MeshRenderer& renderer, const glm::mat4& model,
                                 const GpuMesh& mesh) {
    glm::vec4 tints[MAX_PARTS];
    const auto& materials = renderer.GetSharedMaterials();
    for (int i = 0; i < MAX_PARTS; ++i)
        tints[i] = i < static_cast<int>(materials.size()) && materials[i] ? materials[i]->GetColor()
                                                                          : glm::vec4(1.0f);
    meshProgram.SetVec4Array("uPartTint", tints, MAX_PARTS);
    meshProgram.SetMat4("uModel", model);
    mesh.Draw();
}

// Draws each highlighted mesh twice, using the stencil buffer as a mask. With the depth test off,
// depth is not written either. Blending is still on from DrawCamera, so the outline colour's alpha
// counts.
void SceneRenderer::DrawOutlines(const std::vector<MeshRenderer*>& highlighted) {
    if (highlighted.empty()) return;
    meshProgram.Use();
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    for (MeshRenderer* r : highlighted) {
        // Not null: DrawCamera lists only renderers for which it found an enabled outline.
        const Outline* outline = r->GetGameObject().GetComponentInParent<Outline>();
        const glm::mat4 model = r->GetTransform().GetLocalToWorldMatrix();
        // Mark the object's own pixels, then draw a slightly larger copy
        // around its centre everywhere else: the rim shows even behind others.
        glClear(GL_STENCIL_BUFFER_BIT);
        // Writes 1 wherever the mesh covers a pixel, with colour writes off so that only the mask
        // changes. Clearing the stencil for each object keeps one object's mask from cutting into
        // another's rim.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        const GpuMesh& mesh = Mesh(r->GetMeshName()).full;
        meshProgram.SetInt("uFlat", 1);
        DrawRenderer(*r, model, mesh);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Passes only outside the mask and leaves the mask as it is.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        const glm::vec3 center = r->GetLocalBounds().center;
        const float grow = 1.0f + std::clamp(outline->GetWidth(), 0.0f, 20.0f) * 0.02f;
        // Read from the last step back: move the centre to the origin, scale, move it back.
        // Scaling about the mesh's own origin instead would shift the copy to one side. Width 5
        // gives a factor of 1.1, so a point at height 2 with the centre at 1 goes to 2.1.
        glm::mat4 bigger = glm::translate(model, center);
        bigger = glm::scale(bigger, glm::vec3(grow));
        bigger = glm::translate(bigger, -center);
        meshProgram.SetVec4("uFlatColor", outline->GetColor());
        DrawRenderer(*r, bigger, mesh);
        meshProgram.SetInt("uFlat", 0);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Expects spriteProgram to be current with its view matrix set, and three vertices per triangle.
// The buffer's contents are replaced on each call, so the shadow and particle passes can share it.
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
                              const std::vector<MeshRenderer*>& icons) {
    if (icons.empty()) return;
    const Rect rect = camera.GetPixelRect();
    // Icons are placed in window coordinates, not relative to the camera's rectangle.
    glViewport(0, 0, screen.x, screen.y);
    ui.Begin(screen);
    const float tanHalf = std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f);
    for (const MeshRenderer* r : icons) {
        const glm::vec3 screenPoint = camera.WorldToScreenPoint(r->GetTransform().GetPosition());
        // Drops icons behind the camera or closer than the near plane, and keeps the division by
        // depth below away from zero.
        if (screenPoint.z <= camera.GetNearClipPlane()) continue;
        const float worldSize = std::abs(r->GetTransform().GetLossyScale().x);
        // A 0.5 m icon at depth 10, with a 60 degree field of view and a height of 1080, comes to
        // about 47 pixels.
        const float pixels = camera.IsOrthographic()
                                 ? worldSize * rect.height / (2.0f * camera.GetOrthographicSize())
                                 : worldSize * rect.height / (2.0f * screenPoint.z * tanHalf);
        const auto material = r->GetSharedMaterial();
        UiRenderer::Icon icon = UiRenderer::Icon::None;
        glm::vec4 color = material ? material->GetColor() : glm::vec4(1.0f);
        // The sprite an Image on the icon's object shows wins (the mood's weather).
        if (const Image* image = r->GetGameObject().GetComponent<Image>()) {
            // A disabled Image hides the icon altogether instead of falling back to the names
            // below.
            if (!image->IsEnabled()) continue;
            icon = UiRenderer::IconForSprite(image->GetSprite());
            color *= image->GetColor();
        }
        // The next choices are the material's name, then the object's name, and finally a plain
        // disc, so an icon that gets this far is always drawn as something.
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
