/*
 * On start, fires one animation trigger and applies the character's look, skipping a missing
 * animator or decorator.
 */
#include "Level/Player.h"

#include "Level/PlayerDecorator.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void Player::Start() {
  anim = GetComponent<eng::Animator>();
  if (anim) anim->SetTrigger("Broom");
  if (auto* decorator = GetComponent<PlayerDecorator>()) decorator->ApplyCharacterData();
}
