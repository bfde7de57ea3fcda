#include "Level/CamSlider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void CamSlider::Start() {
  if (eng::GameObject* background = world().Find(kBackgroundName))
    galaxyBackground = eng::Ref<eng::Transform>(background->transform());
}

void CamSlider::Update() {
  const float dt = world().time().deltaTime;
  transform().Translate(transform().right() * (speed * dt));
  if (galaxyBackground) galaxyBackground->Translate(galaxyBackground->right() * dt);
}

void CamSlider::tryAgain() {
  int index = eng::Prefs::Get().GetInt("CurrentLevel", 0);
  // A stored number naming no scene would leave the player here for good:
  // the first scene opens the profile's level instead.
  if (index < 0 || index >= world().SceneCount()) {
    eng::Log::Error("No scene with build index " + std::to_string(index) + "; opening the first scene");
    index = 0;
  }
  world().LoadScene(index);
}
