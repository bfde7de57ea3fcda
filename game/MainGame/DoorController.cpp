/*
 * Drives a door through animator triggers, one movement at a time. Change refuses further requests
 * until the animation sends the "EndAnimation" message bound in the constructor, so a clip that
 * never sends it leaves the door unable to move again.
 */
#include "MainGame/DoorController.h"

#include "Sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

DoorController::DoorController() {
  BindMessage("EndAnimation", [this] { EndAnimation(); });
}

void DoorController::Start() {
  isOpen_ = startState == START_STATE::OPEN;
  anim = GetComponent<eng::Animator>();
  if (isOpen_) {
    OpenDoor(false);
  } else {
    CloseDoor(false);
  }
}

void DoorController::OpenDoor(bool playSound) { Change(true, playSound); }
void DoorController::CloseDoor(bool playSound) { Change(false, playSound); }

void DoorController::Change(bool open, bool playSound) {
  if (!endAnimation) return;  // still moving: the press is dropped, not queued
  if (!anim) {
    eng::Log::Error("null animator");
    return;
  }
  // Changes as the movement starts, so isOpen() already gives the new state while the door is
  // still moving.
  isOpen_ = open;
  endAnimation = false;
  if (playSound) SoundManager::instance().Play("Close Door", false);
  anim->SetTrigger(open ? "Open" : "Close");
}

void DoorController::EndAnimation() { endAnimation = true; }
