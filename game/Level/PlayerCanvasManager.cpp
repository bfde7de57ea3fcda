/*
 * Registers itself on Awake as the instance whose transform parents cloned overlays.
 */
#include "Level/PlayerCanvasManager.h"

#include "engine/scene/Instance.h"

void PlayerCanvasManager::Awake() { eng::RegisterInstance(instance, *this); }
