/*
 * Keeps a star's flag and picture in step; a tap only reports the index, leaving the lighting to
 * listeners.
 */
#include "UI/AppRating/StarControl.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void StarControl::SetActive(bool value) {
  _active = value;
  if (auto* image = GetComponent<eng::Image>()) image->sprite = value ? yellow : white;
}

void StarControl::OnPointerClick(eng::PointerEvent&) { Rate.Invoke(index); }
