#pragma once
// Checks the canvas update that lays out only what changed against a full
// layout of every canvas: after the update, every shown rectangle's size and
// position are taken, each root canvas is laid out whole, and they are taken
// again. A difference is a change that marked nothing. As a System added
// after the UI's, it checks at the end of every frame.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class LayoutWitness : public eng::System {
 public:
  int frames = 0;                            // frames checked
  int mismatches = 0;                        // rectangles that differed, over all frames
  std::vector<std::string> firstMismatches;  // the first few, named

  void LateUpdate(eng::World& world) override { Check(world); }

  // The update under test, then the whole layout; true when they agree.
  bool Check(eng::World& world) {
    eng::Canvas::ForceUpdateCanvases(world);
    Take(world, before_);
    for (const auto& o : world.objects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
      eng::Canvas* c = o->GetComponent<eng::Canvas>();
      if (c && c->isActiveAndEnabled() && c->isRootCanvas()) c->Rebuild();
    }
    Take(world, after_);
    ++frames;
    int differ = 0;
    for (std::size_t i = 0; i < before_.size() && i < after_.size(); ++i) {
      if (Same(before_[i], after_[i])) continue;
      ++differ;
      if (firstMismatches.size() < 8) {
        std::ostringstream s;
        s << world.activeSceneName() << " frame " << world.time().frameCount << ": " << Path(*before_[i].rt) << " rect "
          << Show(before_[i]) << " but laid out whole " << Show(after_[i]);
        firstMismatches.push_back(s.str());
      }
    }
    mismatches += differ;
    return differ == 0;
  }

  std::string Report() const {
    std::string out;
    for (const std::string& m : firstMismatches) out += m + "\n";
    return out;
  }

 private:
  struct Shot {
    const eng::RectTransform* rt;
    eng::Rect rect;
    eng::Vec3 local;
  };
  static bool Near(float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a)); }
  static bool Same(const Shot& a, const Shot& b) {
    return a.rt == b.rt && Near(a.rect.x, b.rect.x) && Near(a.rect.y, b.rect.y) && Near(a.rect.width, b.rect.width) &&
           Near(a.rect.height, b.rect.height) && Near(a.local.x, b.local.x) && Near(a.local.y, b.local.y);
  }
  static std::string Show(const Shot& s) {
    std::ostringstream o;
    o << "(" << s.rect.width << " x " << s.rect.height << " at " << s.local.x << ", " << s.local.y << ")";
    return o.str();
  }
  static std::string Path(const eng::RectTransform& rt) {
    std::string p = rt.gameObject().name();
    for (const eng::Transform* t = rt.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
  }
  static void Take(const eng::World& world, std::vector<Shot>& out) {
    out.clear();
    for (const auto& o : world.objects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
      const eng::RectTransform* rt = o->GetComponent<eng::RectTransform>();
      if (!rt || !rt->canvas()) continue;
      out.push_back({rt, rt->rect(), rt->transform().localPosition()});
    }
  }
  std::vector<Shot> before_, after_;
};

}  // namespace uitest
