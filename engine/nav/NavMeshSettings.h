#pragma once

namespace engine {

// How a NavMesh is voxelised and which agent it is built for. Lengths are in
// metres, angles in degrees. One agent size per mesh: every agent on it
// shares it.
struct NavMeshSettings {
    float agentRadius = 0.4f;  // the mesh keeps this far from the boundary and obstacles
    float agentHeight = 1.0f;  // lower clearance is not walkable
    float maxSlope = 45.0f;    // steeper ground is not walkable
    float stepHeight = 0.3f;   // height differences the agent climbs
    float cellSize = 0.2f;     // voxel size on x-z; smaller is finer and slower
    float cellHeight = 0.1f;   // voxel size on y
    int regionMinSize = 8;     // islands smaller than this many cells squared are dropped
    int regionMergeSize = 20;  // regions smaller than this (cells squared) merge with a neighbour
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;          // in cells
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace engine
