/*
 * Keeps a process-wide table from mesh name to builder and traits, seeded with four primitives
 * when first touched. Register adds to it and Find looks names up, while Get falls back to the
 * cube and records the missing name in a second set so that its warning comes once. Builders are
 * stored here but not run.
 */
#include "engine/render/MeshLibrary.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

MeshData WhiteCube() {
    MeshBuilder b;
    return b.Color(glm::vec3(1.0f)).Box({0, 0, 0}, {1, 1, 1}).Take();
}

// Radii of 0.5 fill the unit box given as this mesh's bounds.
MeshData WhiteSphere() {
    MeshBuilder b;
    return b.Color(glm::vec3(1.0f)).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 14).Take();
}

MeshData WhiteQuad() {
    MeshBuilder b;
    return b.Color(glm::vec3(1.0f)).Quad({0, 0, 0}, {1, 1}).Take();
}

std::map<std::string, MeshEntry, std::less<>> BuiltIns() {
    const Bounds unit(glm::vec3(0.0f), glm::vec3(1.0f));
    const Bounds flat(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f));
    std::map<std::string, MeshEntry, std::less<>> entries;
    entries[MeshLibrary::CUBE] = {.build = WhiteCube, .localBounds = unit};
    entries[MeshLibrary::SPHERE] = {.build = WhiteSphere, .localBounds = unit};
    entries[MeshLibrary::QUAD] = {.build = WhiteQuad, .localBounds = flat, .isGround = true};
    entries[MeshLibrary::BILLBOARD] = {.build = WhiteQuad, .localBounds = flat};
    return entries;
}

// The local static is built on the first call, so a Register made during static initialisation
// already finds the table seeded.
std::map<std::string, MeshEntry, std::less<>>& Entries() {
    static std::map<std::string, MeshEntry, std::less<>> entries = BuiltIns();
    return entries;
}

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

bool MeshLibrary::Register(const std::string& name, MeshEntry entry) {
    if (!entry.build) {
        Log::Warning("MeshLibrary: mesh '" + name + "' has no builder");
        return false;
    }
    return Entries().emplace(name, std::move(entry)).second;
}

const MeshEntry* MeshLibrary::Find(std::string_view name) {
    const auto& entries = Entries();
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

const MeshEntry& MeshLibrary::Get(std::string_view name) {
    if (const MeshEntry* entry = Find(name)) return *entry;
    if (Warned().emplace(name).second)
        Log::Warning("MeshLibrary: no mesh named '" + std::string(name) + "', drawn as a cube");
    // The cube is found even here, since BuiltIns seeds it and no method erases single entries.
    return *Find(CUBE);
}

std::vector<std::string> MeshLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) names.push_back(name);
    return names;
}

// Entry pointers and references handed out earlier dangle after this; Register leaves them valid,
// as a map's nodes do not move.
void MeshLibrary::ResetForTests() {
    Entries() = BuiltIns();
    Warned().clear();
}

}  // namespace engine
