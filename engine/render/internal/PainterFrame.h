#pragma once
// What the painter writes down for one frame before sending it: the calls to
// the renderer in order, the vertices and indices their triangles use, and
// where each shape's triangles start (a shape never shares a vertex with
// another, so the renderer draws each one the same whatever surrounds it).
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/Painter.h"

namespace eng {

// One call to the renderer, as the frame would have made it.
struct Painter::Command {
  enum class Kind : std::uint8_t { Clear, Clip, NoClip, Geometry, Fill, Copy };
  Kind kind = Kind::Clear;
  bool blended = false;  // Geometry (untextured), Fill
  bool tinted = false;   // Copy: sets the texture's colour and alpha first
  bool source = false;   // Copy: from a part of the texture
  SDL_Texture* texture = nullptr;
  Uint8 color[4] = {0, 0, 0, 0};  // Clear, Fill, the tint of a Copy: r, g, b, a

  void SetColor(SDL_Color c) {
    color[0] = c.r;
    color[1] = c.g;
    color[2] = c.b;
    color[3] = c.a;
  }
  int rect[4] = {0, 0, 0, 0};  // Clip, the target of a Copy
  int src[4] = {0, 0, 0, 0};   // the source of a Copy
  float frect[4] = {0, 0, 0, 0};
  std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;

  bool operator==(const Command&) const = default;
};

struct Painter::Buffers {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Command> commands;
  // The place in `indices` where each shape's triangles begin, in order.
  std::vector<std::size_t> shapeStarts;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    shapeStarts.clear();
  }
  bool operator==(const Buffers& o) const {
    return commands == o.commands && indices == o.indices && vertices.size() == o.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
  }
};

}  // namespace eng
