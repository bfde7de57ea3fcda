/*
 * Scales the turn by frame time, keeping its speed independent of frame rate.
 */
#include "Level/ImposterRotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void ImposterRotator::Update() { transform().Rotate(rotationAxes * world().time().deltaTime); }
