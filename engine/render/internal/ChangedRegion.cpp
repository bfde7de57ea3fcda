/*
 * Compares the draw commands of two frames and finds the rectangles of the screen where they may
 * differ. Collect turns each frame into items with a box and a hash, Find pairs up equal items in
 * order, and the boxes of the unpaired ones go into rects_. Those are merged down to a few, then
 * grown over calls that must not be drawn in part. Find returns false when the region is too large
 * or does not settle, and rects_ is then not a result to use.
 */
#include "engine/render/internal/ChangedRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

using Command = Painter::Command;

constexpr std::uint64_t kPrime = 0x100000001b3ull;

// Order matters here: the same values mixed in another order generally give another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * kPrime; }

// Takes eight bytes at a time, then the rest singly; a four-byte colour goes through the second
// loop alone. memcpy avoids an unaligned read.
std::uint64_t MixBytes(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = Mix(h, w);
  }
  for (; i < n; ++i) h = Mix(h, p[i]);
  return h;
}

// The pixels a float rectangle's corners may reach once the renderer has cut
// them to whole pixels.
SDL_Rect Cover(float x0, float y0, float x1, float y1) {
  // Keeps far-off coordinates within what an int can hold before the casts below.
  constexpr float kFar = 1e6f;
  x0 = std::clamp(x0, -kFar, kFar);
  x1 = std::clamp(x1, -kFar, kFar);
  y0 = std::clamp(y0, -kFar, kFar);
  y1 = std::clamp(y1, -kFar, kFar);
  // Errs on the large side: 10.4 to 20.2 gives l = 9 and r = 23, so pixels 9 to 22.
  const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
  const int r = static_cast<int>(std::ceil(x1)) + 2, b = static_cast<int>(std::ceil(y1)) + 2;
  return {l, t, r - l, b - t};
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Widened before multiplying, so a large rectangle cannot overflow an int.
std::int64_t AreaOf(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<std::int64_t>(r.w) * r.h; }

}  // namespace

// The right and bottom edges are exclusive: one rectangle ending at x = 10 and another starting
// there share no pixel.
bool ChangedRegion::Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// An empty inner rectangle fits in anything, so it causes no growth.
bool ChangedRegion::Contains(const SDL_Rect& o, const SDL_Rect& i) {
  return Empty(i) || (i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h);
}

// The smallest rectangle around both. An empty one is ignored, else its position would stretch the
// result.
SDL_Rect ChangedRegion::Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  const int r = std::max(a.x + a.w, b.x + b.w), d = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, d - t};
}

SDL_Rect ChangedRegion::Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const int r = std::min(a.x + a.w, b.x + b.w), d = std::min(a.y + a.h, b.y + b.h);
  // One fixed form for every empty result, so that Same can compare boxes byte by byte.
  if (r <= l || d <= t) return {0, 0, 0, 0};
  return {l, t, r - l, d - t};
}

// Lists what a frame draws, in drawing order. Clip commands make no item; their effect is carried
// in the clip and box of the items after them. A geometry command is split at shapeStarts, so one
// moving shape does not mark its whole batch as changed. width_ and height_ must be set
// beforehand.
void ChangedRegion::Collect(const Painter::Buffers& f, std::vector<Item>& out, std::vector<SDL_Rect>* boxes) const {
  out.clear();
  // One box per command, at the same index; clip commands keep the empty one.
  if (boxes) boxes->assign(f.commands.size(), SDL_Rect{0, 0, 0, 0});
  const SDL_Rect screen{0, 0, width_, height_};
  SDL_Rect clip = screen;
  // Moves forward through all commands, which relies on shapeStarts and the geometry commands'
  // index ranges both ascending.
  std::size_t shape = 0;  // the next shape start to look at
  for (std::size_t ci = 0; ci < f.commands.size(); ++ci) {
    const Command& c = f.commands[ci];
    Item it;
    it.command = static_cast<std::uint32_t>(ci);
    it.clip = clip;
    switch (c.kind) {
      case Command::Kind::Clip: clip = Intersection({c.rect[0], c.rect[1], c.rect[2], c.rect[3]}, screen); continue;
      case Command::Kind::NoClip: clip = screen; continue;
      case Command::Kind::Clear:
        // A clear ignores the clip.
        it.box = screen;
        // The first number mixed in differs by kind, which keeps different kinds with similar data
        // apart.
        it.hash = MixBytes(Mix(1, 0), c.color, 4);
        break;
      case Command::Kind::Fill:
        it.box = Intersection(Cover(c.frect[0], c.frect[1], c.frect[0] + c.frect[2], c.frect[1] + c.frect[3]), clip);
        it.hash = MixBytes(Mix(Mix(2, c.blended), MixBytes(0, c.frect, sizeof c.frect)), c.color, 4);
        break;
      case Command::Kind::Copy: {
        const SDL_Rect dst{c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        it.box = Intersection(dst, clip);
        // Only a copy at the texture's own size is the same cut or whole.
        int w = 0, h = 0;
        if (c.source) {
          w = c.src[2];
          h = c.src[3];
        } else {
          SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
        }
        // A scaled copy is marked whole: cut by a clip, it may not give the same pixels as when
        // drawn entire.
        it.whole = w != dst.w || h != dst.h;
        std::uint64_t hh = Mix(Mix(Mix(3, reinterpret_cast<std::uintptr_t>(c.texture)), c.tinted), c.source);
        hh = MixBytes(MixBytes(MixBytes(hh, c.rect, sizeof c.rect), c.src, sizeof c.src), c.color, 4);
        it.hash = hh;
        break;
      }
      case Command::Kind::Geometry: {
        const std::size_t end = c.firstIndex + c.indexCount;
        while (shape < f.shapeStarts.size() && f.shapeStarts[shape] < c.firstIndex) ++shape;
        SDL_Rect all{0, 0, 0, 0};
        std::size_t start = c.firstIndex;
        while (start < end) {
          std::size_t next = end;
          while (shape < f.shapeStarts.size() && f.shapeStarts[shape] <= start) ++shape;
          // With indices 0 to 18 and starts at 0, 6 and 12, this makes the items 0-6, 6-12 and
          // 12-18.
          if (shape < f.shapeStarts.size() && f.shapeStarts[shape] < end) next = f.shapeStarts[shape];
          Item s = it;
          s.firstIndex = static_cast<std::uint32_t>(start);
          s.indexCount = static_cast<std::uint32_t>(next - start);
          // Finds the span of vertices the shape uses, as its indices count from the command's
          // first vertex and not from its own.
          int lo = std::numeric_limits<int>::max(), hi = -1;
          for (std::size_t k = start; k < next; ++k) {
            lo = std::min(lo, f.indices[k]);
            hi = std::max(hi, f.indices[k]);
          }
          s.firstVertex = static_cast<std::uint32_t>(c.firstVertex + static_cast<std::size_t>(lo));
          s.vertexCount = static_cast<std::uint32_t>(hi - lo + 1);
          float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
          const SDL_Vertex* v = f.vertices.data() + s.firstVertex;
          for (std::uint32_t k = 0; k < s.vertexCount; ++k) {
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
          }
          s.box = Intersection(Cover(x0, y0, x1, y1), clip);
          // The renderer draws two textured triangles making an upright
          // rectangle as a scaled copy.
          s.whole = c.texture != nullptr;
          std::uint64_t hh = Mix(Mix(4, reinterpret_cast<std::uintptr_t>(c.texture)), c.blended);
          hh = MixBytes(hh, v, s.vertexCount * sizeof(SDL_Vertex));
          // Subtracting lo makes the hash independent of the place in the batch: 8, 9, 10 and 20,
          // 21, 22 both count as 0, 1, 2. A shape added earlier in the batch thus leaves later
          // ones equal.
          for (std::size_t k = start; k < next; ++k) hh = Mix(hh, static_cast<std::uint64_t>(f.indices[k] - lo));
          s.hash = hh;
          all = Union(all, s.box);
          out.push_back(s);
          start = next;
        }
        if (boxes) (*boxes)[ci] = all;
        continue;
      }
    }
    it.hash = Mix(Mix(it.hash, static_cast<std::uint64_t>(it.clip.x) << 32 | static_cast<std::uint32_t>(it.clip.y)),
                  static_cast<std::uint64_t>(it.clip.w) << 32 | static_cast<std::uint32_t>(it.clip.h));
    if (boxes) (*boxes)[ci] = it.box;
    out.push_back(it);
  }
}

// Whether two items paint the same pixels. The hash is a quick way to say no; a match is confirmed
// on the data itself, so a collision cannot hide a change.
bool ChangedRegion::Same(const Item& a, const Painter::Buffers& fa, const Item& b, const Painter::Buffers& fb) const {
  if (a.hash != b.hash || a.whole != b.whole || std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0 ||
      std::memcmp(&a.box, &b.box, sizeof a.box) != 0)
    return false;
  const Command& ca = fa.commands[a.command];
  const Command& cb = fb.commands[b.command];
  if (ca.kind != cb.kind) return false;
  // An equal pointer does not prove an equal picture, since a new texture can get the address of a
  // destroyed one.
  if (ca.texture && std::find(madeSince_.begin(), madeSince_.end(), ca.texture) != madeSince_.end()) return false;
  if (ca.kind != Command::Kind::Geometry) return ca == cb;
  if (ca.texture != cb.texture || ca.blended != cb.blended || a.vertexCount != b.vertexCount ||
      a.indexCount != b.indexCount)
    return false;
  if (std::memcmp(fa.vertices.data() + a.firstVertex, fb.vertices.data() + b.firstVertex,
                  a.vertexCount * sizeof(SDL_Vertex)) != 0)
    return false;
  // The same triangles of those vertices.
  const long offA = static_cast<long>(a.firstVertex) - static_cast<long>(ca.firstVertex);
  // The offsets turn both sides' indices into positions within their own shape, as the hash did.
  const long offB = static_cast<long>(b.firstVertex) - static_cast<long>(cb.firstVertex);
  for (std::uint32_t k = 0; k < a.indexCount; ++k)
    if (fa.indices[a.firstIndex + k] - offA != fb.indices[b.firstIndex + k] - offB) return false;
  return true;
}

// Adds an item's box to the region; false tells Find to give up.
bool ChangedRegion::Changed(const Item& item) {
  // An item entirely off screen or clipped away changes no pixel.
  if (Empty(item.box)) return true;
  changedArea_ += AreaOf(item.box);
  // The sum counts overlapping boxes each time, so it may pass one screen while the region is
  // small. Four screens' worth is the limit.
  if (changedArea_ > 4 * static_cast<std::int64_t>(width_) * height_) return false;
  AddRect(item.box);
  return true;
}

// Keeps the rectangles in rects_ free of overlaps, provided they were so before.
void ChangedRegion::AddRect(SDL_Rect r) {
  // Rectangles that touch become one: they would otherwise draw their
  // shared pixels twice.
  for (std::size_t i = 0; i < rects_.size();) {
    if (Overlap(rects_[i], r)) {
      r = Union(r, rects_[i]);
      rects_[i] = rects_.back();
      rects_.pop_back();
      // The grown r may now reach rectangles already passed, so the search starts over.
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(r);
}

// Joins pairs until at most kMaxRects remain, choosing the pair that adds the fewest unchanged
// pixels.
void ChangedRegion::Merge() {
  while (rects_.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        // Two 10 x 10 squares at x = 0 and x = 20 have a union of 300 pixels, so joining them
        // costs 100 extra.
        const std::int64_t grow = AreaOf(Union(rects_[i], rects_[j])) - AreaOf(rects_[i]) - AreaOf(rects_[j]);
        if (grow < best) {
          best = grow;
          bi = i;
          bj = j;
        }
      }
    const SDL_Rect u = Union(rects_[bi], rects_[bj]);
    // bj is the larger index and goes first; erasing bi first would shift it.
    rects_.erase(rects_.begin() + static_cast<long>(bj));
    rects_.erase(rects_.begin() + static_cast<long>(bi));
    // The union may overlap a third rectangle, which AddRect then takes in as well.
    AddRect(u);
  }
}

// Restores the no-overlap rule after rectangles have grown in place. It rescans after each join,
// as the larger rectangle may reach one compared earlier; each join removes one, so it ends.
void ChangedRegion::JoinOverlaps() {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t k = 0; k < rects_.size() && !joined; ++k)
      for (std::size_t m = k + 1; m < rects_.size() && !joined; ++m)
        if (Overlap(rects_[k], rects_[m])) {
          rects_[k] = Union(rects_[k], rects_[m]);
          rects_.erase(rects_.begin() + static_cast<long>(m));
          joined = true;
        }
  }
}

// Counts each pixel once as long as no rectangles overlap.
std::int64_t ChangedRegion::Area() const {
  std::int64_t a = 0;
  for (const SDL_Rect& r : rects_) a += AreaOf(r);
  return a;
}

bool ChangedRegion::Find(const Painter::Buffers& before, const Painter::Buffers& now, int width, int height,
                         float maxShare, std::span<SDL_Texture* const> madeSince) {
  // Set before anything else, because Collect reads the size and Same reads madeSince_.
  madeSince_ = madeSince;
  width_ = width;
  height_ = height;
  changedArea_ = 0;
  rects_.clear();
  Collect(before, before_, nullptr);
  Collect(now, now_, &commandBoxes_);

  // Match the items in order; a run that differs is skipped on both sides to
  // the nearest pair that is the same again.
  constexpr std::size_t kLookAhead = 24;
  // Paired items keep their order in both frames. Outside the boxes of the unpaired ones, both
  // frames therefore paint the same things in the same order.
  std::size_t i = 0, j = 0;
  while (i < before_.size() && j < now_.size()) {
    if (Same(before_[i], before, now_[j], now)) {
      ++i;
      ++j;
      continue;
    }
    std::size_t si = before_.size(), sj = now_.size();
    // d is the number of items skipped on both sides together, so the cheapest match is found
    // first. If one item was inserted now, d = 1 with a = 0 pairs before_[i] with now_[j + 1], and
    // that item alone is marked.
    for (std::size_t d = 1; d <= 2 * kLookAhead && si == before_.size(); ++d)
      for (std::size_t a = 0; a <= d; ++a) {
        const std::size_t bi = i + a, nj = j + (d - a);
        if (a > kLookAhead || d - a > kLookAhead || bi >= before_.size() || nj >= now_.size()) continue;
        if (Same(before_[bi], before, now_[nj], now)) {
          si = bi;
          sj = nj;
          break;
        }
      }
    if (si == before_.size()) {  // nothing near matches: both differ
      si = i + 1;
      sj = j + 1;
    }
    // Both sides count: the old box has to be uncovered and the new one painted. A shape that
    // moved marks both places.
    for (; i < si; ++i)
      if (!Changed(before_[i])) return false;
    for (; j < sj; ++j)
      if (!Changed(now_[j])) return false;
  }
  // One list has run out, so whatever is left in the other was removed or added.
  for (; i < before_.size(); ++i)
    if (!Changed(before_[i])) return false;
  for (; j < now_.size(); ++j)
    if (!Changed(now_[j])) return false;
  Merge();

  // A rectangle that cuts a call drawn otherwise when cut grows over it.
  for (int round = 0;; ++round) {
    bool grown = false;
    for (const Item& it : now_) {
      // Only the new frame's items matter here, as they are the ones to be painted.
      if (!it.whole || Empty(it.box)) continue;
      for (SDL_Rect& r : rects_)
        if (Overlap(r, it.box) && !Contains(r, it.box)) {
          r = Union(r, it.box);
          grown = true;
        }
    }
    if (!grown) break;
    // Growing over one item can cut into another, so the pass repeats until nothing grows. If the
    // ninth pass still does, the search is dropped.
    if (round == 8) return false;
    // Grown rectangles may overlap: join them again.
    JoinOverlaps();
  }
  // The area is judged last, after all growth. With maxShare 0.5 on 720 x 1280, up to 460800
  // pixels are accepted.
  return static_cast<float>(Area()) <= maxShare * static_cast<float>(width) * static_cast<float>(height);
}

}  // namespace eng
