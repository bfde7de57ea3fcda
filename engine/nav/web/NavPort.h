/*
 * Declares the flat C interface through which the browser build drives the mesh and crowd. Vectors
 * and parameter sets cross as bare float pointers without a length, so both sides must agree on
 * each array's size and order. Slots have meaning only together with their crowd's handle.
 */
#pragma once
// The calls into the page's Recast/Detour module (NavPort.js). Meshes and
// crowds are numbered handles there; 0 is none.
#include <cstdint>

extern "C" {
int stw_navmesh_open(const unsigned char* tile, int size);
void stw_navmesh_close(int mesh);
std::uint32_t stw_navmesh_nearest(int mesh, const float* center, const float* extents, float* out);
int stw_navmesh_path(int mesh, std::uint32_t startRef, std::uint32_t endRef, const float* start, const float* end,
                     float* out, int most, int* partial);
int stw_navmesh_build(const float* verts, int nverts, const int* tris, int ntris, const float* walls, int nwalls,
                      const float* numbers);
// Takes no size, so the buffer must already have room for the whole tile.
void stw_navmesh_take(unsigned char* out);

// `quality` is four triples of bytes: divisions, rings, depth.
int stw_crowd_open(int mesh, int maxAgents, float maxRadius, const unsigned char* quality);
void stw_crowd_close(int crowd);
// `params` is eight floats in the order NavCrowd's Packed lays them out.
int stw_crowd_add(int crowd, const float* position, const float* params);
void stw_crowd_remove(int crowd, int slot);
void stw_crowd_params(int crowd, int slot, const float* params);
void stw_crowd_limit_speed(int crowd, int slot);
void stw_crowd_halt(int crowd, int slot);
int stw_crowd_request(int crowd, int slot, std::uint32_t ref, const float* position);
void stw_crowd_reset_target(int crowd, int slot);
int stw_crowd_move_target(int crowd, int slot, const float* position, float slide);
void stw_crowd_nudge(int crowd, int slot, const float* position);
void stw_crowd_reset(int crowd, int slot, std::uint32_t ref, const float* position);
// Needs room for 27 floats, which NavCrowd::Agent unpacks by position.
void stw_crowd_agent(int crowd, int slot, float* out);
void stw_crowd_update(int crowd, float dt);
}

namespace eng {
// The handle of the mesh's copy in the page's module (NavTileMeshWeb.cpp).
class NavTileMesh;
int NavWebHandle(const NavTileMesh& mesh);
}  // namespace eng
