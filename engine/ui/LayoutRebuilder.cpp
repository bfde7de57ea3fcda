/*
 * Requests for layout gather in a static queue of roots, and a later drain lays out each root
 * along one axis and then the other before its positions are written. The layoutQueued_ flag goes
 * with the queue entry: set on queuing and cleared after the batch, it stops duplicates and tells
 * nested roots that an outer one covers them. The queue, the batch and the source list are shared
 * between worlds, so asking and draining both filter by world.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

template <class Fn>
void ForActiveChildren(RectTransform& rt, Fn&& fn) {
  for (RectTransform* c : rt.childRects()) {
    const GameObject& o = c->gameObject();
    if (!o.destroying() && o.activeInHierarchy()) fn(*c);
  }
}

LayoutGroup* EnabledGroup(const RectTransform& rt) {
  LayoutGroup* g = rt.parts().layoutGroup;
  return g && g->enabled() ? g : nullptr;
}

void CalculateInput(RectTransform& rt, int axis) {
  // Children come first because a group's own sizes build on the totals its nested groups have
  // just worked out.
  ForActiveChildren(rt, [axis](RectTransform& c) { CalculateInput(c, axis); });
  if (LayoutGroup* g = EnabledGroup(rt)) g->CalculateLayoutInput(axis);
}

void SetLayouts(RectTransform& rt, int axis) {
  // The fitter settles this rectangle's size before the group on the same object arranges children
  // inside it; the children then start from the sizes they were given here.
  if (const ContentSizeFitter* f = rt.parts().fitter; f && f->enabled()) f->SetLayout(rt, axis);
  if (LayoutGroup* g = EnabledGroup(rt)) g->SetLayout(axis);
  ForActiveChildren(rt, [axis](RectTransform& c) { SetLayouts(c, axis); });
}

// Marked layout roots, each once (RectTransform::layoutQueued_), and the
// batch being laid out; the two swap so a warm frame allocates nothing.
std::vector<Ref<RectTransform>>& Queue() {
  static std::vector<Ref<RectTransform>> queue;
  return queue;
}
std::vector<Ref<RectTransform>>& Batch() {
  static std::vector<Ref<RectTransform>> batch;
  return batch;
}
std::vector<LayoutSource*>& Sources() {
  static std::vector<LayoutSource*> sources;
  return sources;
}

// Looks at ancestors at any distance, with or without groups between, because laying out a root
// recurses through all its active children and so reaches this one too.
bool AncestorQueued(const RectTransform& rt) {
  for (const RectTransform* p = rt.parentRect(); p; p = p->parentRect())
    if (p->layoutQueued()) return true;
  return false;
}

void AskSources(const World& world) {
  for (LayoutSource* s : Sources()) {
    Component& c = s->layoutComponent();
    // The world test must come before LayoutInputsChanged, which keeps the new values as it
    // compares: asking another world's source here would use up the change before that world's own
    // update.
    if (&c.world() != &world || c.destroying() || !s->LayoutInputsChanged()) continue;
    if (RectTransform* rt = c.GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  const Vec2 before = root.rect().size();
  {
    // Scoped so that the pass closes before the size check below; a mark made while it is open
    // would be dropped.
    const RectTransform::Pass pass;
    for (int axis = 0; axis < 2; ++axis) {
      CalculateInput(root, axis);
      SetLayouts(root, axis);
    }
    ApplyPositions(root);
  }
  // A root that sized itself (a fitter) changes its place in a group above.
  if (!RectTransform::InPass() && root.rect().size() != before)
    if (RectTransform* parent = root.parentRect(); parent && EnabledGroup(*parent)) MarkLayoutForRebuild(*parent);
}

void LayoutRebuilder::ApplyPositions(RectTransform& root) {
  const RectTransform::Pass pass;
  root.ApplyPosition();
  ForActiveChildren(root, [](RectTransform& c) { ApplyPositions(c); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rt) {
  if (RectTransform::InPass()) return;
  RectTransform* root = &rt;
  // The climb goes on only while the direct parent has an enabled group. With A > B > C > D and
  // groups on A and B, a change to C marks A, but a change to D marks D itself, as C arranges
  // nothing.
  for (RectTransform* p = rt.parentRect(); p && EnabledGroup(*p); p = p->parentRect()) root = p;
  if (root->layoutQueued_) return;
  root->layoutQueued_ = true;
  Queue().emplace_back(*root);
}

void LayoutRebuilder::MarkMoved(RectTransform& rt) {
  if (RectTransform::InPass()) return;
  if (RectTransform* parent = rt.parentRect(); parent && EnabledGroup(*parent)) MarkLayoutForRebuild(*parent);
}

void LayoutRebuilder::MarkLayoutOf(Component& part) {
  if (RectTransform::InPass() || part.gameObject().destroying()) return;
  if (RectTransform* rt = part.GetComponent<RectTransform>()) MarkLayoutForRebuild(*rt);
}

bool LayoutRebuilder::Pending(const World& world) {
  for (const Ref<RectTransform>& r : Queue())
    if (const RectTransform* rt = r.Get(); rt && &rt->world() == &world) return true;
  return false;
}

void LayoutRebuilder::RebuildPending(World& world) {
  AskSources(world);
  // A root laid out can mark the group above it (see above): a few rounds.
  for (int round = 0; round < 4 && !Queue().empty(); ++round) {
    auto& batch = Batch();
    // Marks made during this round land in the emptied queue, not in the vector being walked, so
    // the iteration stays valid and they wait for the next round.
    batch.swap(Queue());
    for (const Ref<RectTransform>& r : batch) {
      RectTransform* rt = r.Get();
      if (!rt || rt->destroying()) continue;
      if (&rt->world() != &world) {
        Queue().push_back(r);  // another world's, for its own update
        continue;
      }
      const GameObject& o = rt->gameObject();
      // An outer marked root lays this one out too; an inactive one is
      // marked again when it shows.
      if (o.destroying() || !o.activeInHierarchy() || AncestorQueued(*rt)) continue;
      ForceRebuildLayoutImmediate(*rt);
    }
    // Flags are cleared only after the whole batch, so that AncestorQueued still sees an outer
    // root laid out earlier in the round. Another world's entries keep their flag, since they are
    // back in the queue.
    for (const Ref<RectTransform>& r : batch)
      if (RectTransform* rt = r.Get(); rt && &rt->world() == &world) rt->layoutQueued_ = false;
    batch.clear();
  }
}

void LayoutRebuilder::Watch(LayoutSource& source) {
  if (source.layoutWatched_) return;
  source.layoutWatched_ = true;
  Sources().push_back(&source);
}

void LayoutRebuilder::Unwatch(LayoutSource& source) {
  if (!source.layoutWatched_) return;
  source.layoutWatched_ = false;
  auto& v = Sources();
  v.erase(std::remove(v.begin(), v.end(), &source), v.end());
}

}  // namespace eng
