/*
 * Turns the canvas anew each frame, since camera and crewmate can both move.
 */
#include "Level/ScareCanvasManager.h"

#include "Level/CameraFacing.h"

void ScareCanvasManager::Update() { game::FaceMainCamera(transform()); }
