/*
 * Makes another list entry by instantiating the template path stored on a sample, then copying the
 * sample's placement onto the new object.
 */
#include "Utilities/UI/SampleTemplate.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

eng::Ref<eng::GameObject> SampleTemplate::Clone(const eng::Component& sample, eng::Transform* parent) {
  const SampleTemplate* from = sample.GetComponent<SampleTemplate>();
  // Checked before instantiating, so an unknown path is logged with the sample's name.
  if (!from || !sample.world().HasTemplate(from->path)) {
    eng::Log::Error("A list sample without a template: " + sample.gameObject().name());
    return nullptr;
  }
  if (!parent) parent = sample.transform().parent();
  eng::Ref<eng::GameObject> clone = sample.world().Instantiate(from->path, parent);
  if (!clone) return nullptr;
  // The placement is copied only when both objects have a rectangle; otherwise the clone keeps its
  // own.
  const auto* rect = sample.GetComponent<eng::RectTransform>();
  if (auto* to = clone->GetComponent<eng::RectTransform>(); rect && to)
    to->Place(rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition(), rect->sizeDelta());
  return clone;
}
