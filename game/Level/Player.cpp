#include "Level/Player.h"

#include "Level/PlayerDecorator.h"
#include "engine/anim/Animator.h"

void Player::Start() {
  anim = GetComponent<eng::Animator>();
  if (anim) anim->SetTrigger("Broom");
  if (auto* decorator = GetComponent<PlayerDecorator>()) decorator->ApplyCharacterData();
}
