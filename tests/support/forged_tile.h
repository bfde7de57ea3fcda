#pragma once
// A Detour tile taken apart for forging, as an attacker with the format at
// hand would: the header and each array read and written in place, and whole
// arrays shortened with their count, so that the bytes still add up and only
// the tile check stands between the forgery and Detour.
#include <DetourNavMesh.h>

#include <cstring>
#include <string>

namespace navforge {

class ForgedTile {
 public:
  explicit ForgedTile(std::string tile) : bytes_(std::move(tile)) {}

  const std::string& bytes() const { return bytes_; }

  dtMeshHeader Header() const { return Get<dtMeshHeader>(0); }
  void SetHeader(const dtMeshHeader& h) { Put(0, h); }

  dtPoly Poly(int i) const { return Get<dtPoly>(PolysAt() + sizeof(dtPoly) * static_cast<std::size_t>(i)); }
  void SetPoly(int i, const dtPoly& p) { Put(PolysAt() + sizeof(dtPoly) * static_cast<std::size_t>(i), p); }

  dtPolyDetail Detail(int i) const {
    return Get<dtPolyDetail>(DetailsAt() + sizeof(dtPolyDetail) * static_cast<std::size_t>(i));
  }
  void SetDetail(int i, const dtPolyDetail& d) {
    Put(DetailsAt() + sizeof(dtPolyDetail) * static_cast<std::size_t>(i), d);
  }
  // The 4 bytes of detail triangle `t`: three corners and the edge flags.
  unsigned char* DetailTri(int t) {
    return reinterpret_cast<unsigned char*>(&bytes_[DetailTrisAt() + 4 * static_cast<std::size_t>(t)]);
  }

  dtBVNode Node(int i) const { return Get<dtBVNode>(NodesAt() + sizeof(dtBVNode) * static_cast<std::size_t>(i)); }
  void SetNode(int i, const dtBVNode& n) { Put(NodesAt() + sizeof(dtBVNode) * static_cast<std::size_t>(i), n); }

  // Vertex `v`'s x, y and z.
  float Vertex(int v, int axis) const {
    return Get<float>(VertsAt() + 4 * (3 * static_cast<std::size_t>(v) + static_cast<std::size_t>(axis)));
  }
  void SetVertex(int v, int axis, float value) {
    Put(VertsAt() + 4 * (3 * static_cast<std::size_t>(v) + static_cast<std::size_t>(axis)), value);
  }

  // Keeps `count` of the room for links, cutting the rest out of the bytes.
  void KeepLinks(int count) {
    dtMeshHeader h = Header();
    const std::size_t at = LinksAt();
    bytes_.erase(at + sizeof(dtLink) * static_cast<std::size_t>(count),
                 sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount - count));
    h.maxLinkCount = count;
    SetHeader(h);
  }

  // The first polygon with a neighbour inside the tile, its edge towards it
  // and that neighbour's index; -1 when there is none.
  int FirstLinked(int& edge, int& neighbour) const {
    for (int i = 0; i < Header().polyCount; ++i) {
      const dtPoly p = Poly(i);
      for (int k = 0; k < p.vertCount; ++k)
        if (p.neis[k] != 0 && !(p.neis[k] & DT_EXT_LINK)) {
          edge = k;
          neighbour = p.neis[k] - 1;
          return i;
        }
    }
    return -1;
  }

 private:
  static std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
  std::size_t VertsAt() const { return Align4(sizeof(dtMeshHeader)); }
  std::size_t PolysAt() const { return VertsAt() + Align4(12 * static_cast<std::size_t>(Header().vertCount)); }
  std::size_t LinksAt() const {
    return PolysAt() + Align4(sizeof(dtPoly) * static_cast<std::size_t>(Header().polyCount));
  }
  std::size_t DetailsAt() const {
    return LinksAt() + Align4(sizeof(dtLink) * static_cast<std::size_t>(Header().maxLinkCount));
  }
  std::size_t DetailVertsAt() const {
    return DetailsAt() + Align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(Header().detailMeshCount));
  }
  std::size_t DetailTrisAt() const {
    return DetailVertsAt() + Align4(12 * static_cast<std::size_t>(Header().detailVertCount));
  }
  std::size_t NodesAt() const { return DetailTrisAt() + Align4(4 * static_cast<std::size_t>(Header().detailTriCount)); }

  template <class T>
  T Get(std::size_t at) const {
    T v;
    std::memcpy(&v, bytes_.data() + at, sizeof v);
    return v;
  }
  template <class T>
  void Put(std::size_t at, const T& v) {
    std::memcpy(&bytes_[at], &v, sizeof v);
  }

  std::string bytes_;
};

}  // namespace navforge
