/*
 * Switches the panel's whole object on and off; the component keeps no state.
 */
#include "Level/PlayerPowerCanvas.h"

#include "engine/scene/GameObject.h"

void PlayerPowerCanvas::Show() { gameObject().SetActive(true); }

void PlayerPowerCanvas::Close() { gameObject().SetActive(false); }
