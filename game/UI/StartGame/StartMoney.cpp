/*
 * Attaches the coin counter on enable and detaches it on disable.
 */
#include "UI/StartGame/StartMoney.h"

#include "engine/ui/Text.h"

void StartMoney::OnEnable() {
  counter_.Fill(world(), money);
  counter_.Attach(0.5f, [] {});
}

void StartMoney::OnDisable() { counter_.Detach(); }
