// How the impostor wears its loadout in the level: hats by the number in the
// name, the weapon models by upgrade level, the pets (one at a time, walking
// after the impostor), and the small display components.
#include <algorithm>
#include <cmath>
#include <string>

#include "Art/PetRenderer.h"
#include "Level/BeanRenderer.h"
#include "Level/CamSlider.h"
#include "Level/GameManager.h"
#include "Level/HatManager.h"
#include "Level/ImposterRotator.h"
#include "Level/PlayerDecorator.h"
#include "MainGame/PetController.h"
#include "Models/ItemsGroup.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Sprite.h"
#include "shop_support.h"

namespace {

// Fixture for what the impostor wears in an open level. Decorator() and the tests reach the
// impostor through PlayerController::instance, so the level has to be opened in SetUp before any
// of them runs.
class AppearanceTest : public shoptest::ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    Open(0);
  }
  PlayerDecorator& Decorator() { return *PlayerController::instance->playerDecorator; }
  // An item of the catalog's `group` that the catalog does not have, named `name`.
  ItemData Made(const std::string& group, const std::string& name) {
    // The name doubles as the id. groupData points into the catalog's own list, which is why the
    // loop takes each group by reference: a copy would leave the pointer dangling. A group id the
    // catalog lacks leaves groupData as ItemData sets it.
    ItemData item;
    item.id = name;
    item.name = name;
    item.group = group;
    for (const ItemsGroup& g : GameConfig::gameData().itemsGroups)
      if (g.id == group) item.groupData = &g;
    return item;
  }
  // Searches the world afresh on each call. The tests step a frame after changing pets before they
  // count, so that a replaced pet has gone.
  std::vector<PetController*> Pets() { return world().FindObjectsOfType<PetController>(); }
};

TEST_F(AppearanceTest, HatsShowTheChildNumberedInTheName) {
  // The number is the child's index from zero, so 3 picks the fourth child, while number 0 shows
  // no hat.
  Decorator().UseItem(Item("hat3"));
  EXPECT_EQ(Shown("Hats"), "Hat3") << "the fourth child";
  const ItemData none = Made("hat", "Hat0");
  Decorator().UseItem(&none);
  EXPECT_EQ(Shown("Hats"), "");
  const ItemData past = Made("hat", "Hat11");
  // A real hat goes on first, so the empty result shows that Hat11 took it off and is not left
  // over from Hat0.
  Decorator().UseItem(Item("hat10"));
  Decorator().UseItem(&past);
  EXPECT_EQ(Shown("Hats"), "") << "a number past the last hat shows none";
  // The digits are joined across the letters between them: "H1a0t" gives 1 then 0, so 10. A name
  // with no digits gives 0, the same number as no hat.
  const ItemData digits = Made("hat", "H1a0t");
  Decorator().UseItem(&digits);
  EXPECT_EQ(Shown("Hats"), "Hat10") << "every digit of the name counts";
  EXPECT_EQ(PlayerDecorator::GetIntInString("x12y"), 12);
  EXPECT_EQ(PlayerDecorator::GetIntInString("none"), 0);
}

TEST_F(AppearanceTest, TheWeaponShowsItsLevelAndOnlyKnifeOrGunCount) {
  // The level is set before the weapon is put on, and the model's name ends in it: level 3 shows
  // GunLevel3.
  Items().GetItem("knife")->level = 0;
  Decorator().UseItem(Item("knife"));
  EXPECT_EQ(Shown("Knife"), "KnifeLevel0");
  EXPECT_EQ(Shown("Gun"), "") << "the gun parent is hidden";
  EXPECT_EQ(PlayerController::instance->weaponType, WEAPON_TYPE::KNIFE);
  Items().UnlockGun();
  Items().GetItem("gun")->level = 3;
  Decorator().UseItem(Item("gun"));
  EXPECT_EQ(Shown("Gun"), "GunLevel3");
  EXPECT_EQ(Shown("Knife"), "");
  EXPECT_EQ(PlayerController::instance->weaponType, WEAPON_TYPE::GUN);

  // Its group is weapon, so only the name can rule it out; the gun put on above must stay, both as
  // model and as weaponType.
  const ItemData axe = Made("weapon", "Axe");
  Decorator().UseItem(&axe);
  EXPECT_EQ(Shown("Gun"), "GunLevel3") << "a weapon named neither Knife nor Gun changes nothing";
  EXPECT_EQ(PlayerController::instance->weaponType, WEAPON_TYPE::GUN);
}

TEST_F(AppearanceTest, SkinsColourAndPrintTheBody) {
  auto* body = PlayerController::instance->GetComponent<BeanRenderer>();
  ASSERT_NE(body, nullptr);
  Decorator().UseItem(Item("skin6"));
  EXPECT_EQ(body->color, eng::Color::Rgb(60, 66, 74));
  EXPECT_EQ(body->pattern, eng::Sprites::Load("Art/Skin/6"));
  // Follows a skin that set both colour and pattern, so the unknown one has to reset both.
  const ItemData unknown = Made("skin", "Skin77");
  Decorator().UseItem(&unknown);
  EXPECT_EQ(body->color, Decorator().defaultMaterial) << "a skin without a material gets the default";
  EXPECT_FALSE(body->pattern);
}

TEST_F(AppearanceTest, OnePetAtATimeAndPetZeroRemovesIt) {
  // No frame runs between the two, so the second pet arrives while the first may still await
  // removal.
  Decorator().UseItem(Item("pet2"));
  Decorator().UseItem(Item("pet6"));
  Frames(1);
  ASSERT_EQ(Pets().size(), 1u);
  EXPECT_EQ(Pets()[0]->gameObject().name(), "Pet6");
  EXPECT_EQ(Pets()[0]->GetComponent<PetRenderer>()->picture, eng::Sprites::Load("Art/Pet/6"));

  // This time the pet goes through the stored loadout, which ApplyCharacterData reads, instead of
  // straight to the decorator.
  Items().AddItem(Item("pet4"), true);
  Items().UseItem(Item("pet4"));
  Decorator().ApplyCharacterData();
  Decorator().ApplyCharacterData();
  Frames(1);
  ASSERT_EQ(Pets().size(), 1u) << "two applies in a row leave one pet";
  EXPECT_EQ(Pets()[0]->gameObject().name(), "Pet4");

  Decorator().UseItem(Item("pet0"));
  Frames(1);
  EXPECT_TRUE(Pets().empty());
}

// One case: how far the pet is put from its point, the animator's Speed expected there, and
// whether it should turn towards the point.
struct PetBand {
  float distance;
  float speed;
  bool turns;
};

TEST_F(AppearanceTest, ThePetsSpeedAndTurningFollowTheDistanceToItsPoint) {
  Decorator().UseItem(Item("pet1"));
  Frames(1);
  // Leaves the wait state, in which the pet is held on its point and distance would not matter.
  UiManager::instance->play();
  Frames(1);
  ASSERT_EQ(Pets().size(), 1u);
  PetController& pet = *Pets()[0];
  auto* agent = pet.GetComponent<eng::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  agent->SetUpdateRotation(false);  // only the pet's own turning is looked at
  // A stopped agent stays where Warp puts it, so the distance under test is not walked off during
  // the frame.
  agent->SetIsStopped(true);
  const eng::Vec3 point = PlayerController::instance->petTransform->position();
  // Speed changes sign somewhere between 0.5 and 1.5, and turning starts between 1.5 and 3. At 1.5
  // the pet therefore walks without turning.
  for (const PetBand& band : {PetBand{0.5f, -1, false}, PetBand{1.5f, 1, false}, PetBand{3.0f, 1, true}}) {
    SCOPED_TRACE(band.distance);
    // Beside its point, facing away from it.
    agent->Warp(point + eng::Vec3{band.distance, 0, 0});
    // The pet stands on the +x side of its point and a yaw of 90 faces it along +x. Turning round
    // brings forward.x from about 1 to below -0.9.
    pet.transform().SetEulerAngles({0, 90, 0});
    const eng::Vec3 before = pet.transform().forward();
    Frames(1);
    EXPECT_EQ(pet.GetComponent<eng::Animator>()->GetFloat("Speed"), band.speed);
    const eng::Vec3 f = pet.transform().forward();
    if (band.turns) {
      EXPECT_LT(f.x, -0.9f) << "turned to face its point";
    } else {
      EXPECT_NEAR(f.x, before.x, 1e-4f);
    }
  }
}

// play() is not called, so the game is still waiting. Height is left out of the comparison.
TEST_F(AppearanceTest, InTheWaitStateThePetStandsOnItsPoint) {
  Decorator().UseItem(Item("pet3"));
  Frames(2);
  ASSERT_EQ(GameManager::instance->currentState, GameManager::GameState::wait);
  const eng::Vec3 point = PlayerController::instance->petTransform->position();
  const eng::Vec3 at = Pets()[0]->transform().position();
  EXPECT_NEAR(at.x, point.x, 0.05f);
  EXPECT_NEAR(at.z, point.z, 0.05f);
}

TEST_F(AppearanceTest, AWalkingPetStepsAfterTheImpostor) {
  Decorator().UseItem(Item("pet4"));
  Frames(1);
  UiManager::instance->play();
  PetController& pet = *Pets()[0];
  const eng::Vec3 start = PlayerController::instance->transform().position();
  const eng::Vec3 petStart = pet.transform().position();
  int walkingFrames = 0;
  // Largest gap on the ground plane over all 60 frames, so a pet that lags and then catches up
  // still fails.
  float farthest = 0;
  input().SetJoystickAxes(1, 0);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    walkingFrames += pet.GetComponent<PetRenderer>()->walking();
    const eng::Vec3 point = PlayerController::instance->petTransform->position();
    const eng::Vec3 at = pet.transform().position();
    farthest = std::max(farthest, std::hypot(at.x - point.x, at.z - point.z));
  }
  // The stick is released before the last check, so the pet has two seconds to reach its point and
  // stop stepping.
  input().SetJoystickAxes(0, 0);
  const eng::Vec3 moved = PlayerController::instance->transform().position() - start;
  ASSERT_GT(std::hypot(moved.x, moved.z), 2.0f) << "the impostor walked";
  const eng::Vec3 petMoved = pet.transform().position() - petStart;
  EXPECT_GT(std::hypot(petMoved.x, petMoved.z), 2.0f) << "and its pet after it";
  EXPECT_GT(walkingFrames, 10) << "stepping as it went";
  EXPECT_LT(farthest, 2.5f) << "it keeps up";
  Seconds(2);
  EXPECT_FALSE(pet.GetComponent<PetRenderer>()->walking()) << "and stops beside its point";
}

}  // namespace

namespace {

TEST_F(AppearanceTest, TheBonusGameImpostorWearsTheHatAndSuit) {
  // The loadout is stored before the scene loads and the decorator is not called here, so the
  // scene must dress the impostor itself.
  Items().AddItem(Item("hat5"), true);
  Items().UseItem(Item("hat5"));
  Items().AddItem(Item("skin8"), true);
  Items().UseItem(Item("skin8"));
  Load("MiniGame");
  Frames(2);
  eng::GameObject* impostor = Object("Imposter");
  ASSERT_NE(impostor, nullptr);
  EXPECT_NE(Object("Imposter/Hats/Hat5"), nullptr);
  EXPECT_EQ(impostor->GetComponent<BeanRenderer>()->pattern, eng::Sprites::Load("Art/Skin/8"));
}

}  // namespace

namespace {

TEST_F(AppearanceTest, TheEjectedImpostorWearsTheHatAndSuitAndAPlainOneNone) {
  Load("EjectScene");
  Frames(2);
  // Checked first because a missing Crewmate would also have no Hat5, and the next check
  // dereferences it.
  ASSERT_NE(Object("Crewmate"), nullptr);
  EXPECT_EQ(Object("Crewmate/Hats/Hat5"), nullptr);
  EXPECT_EQ(Object("Crewmate")->GetComponent<BeanRenderer>()->pattern, eng::Sprite{}) << "the default suit is plain";

  Items().AddItem(Item("hat5"), true);
  Items().UseItem(Item("hat5"));
  Items().AddItem(Item("skin8"), true);
  Items().UseItem(Item("skin8"));
  // The same scene is loaded again, so the stored loadout is what differs from the plain case
  // above.
  Load("EjectScene");
  Frames(2);
  EXPECT_NE(Object("Crewmate/Hats/Hat5"), nullptr);
  EXPECT_EQ(Object("Crewmate")->GetComponent<BeanRenderer>()->pattern, eng::Sprites::Load("Art/Skin/8"));
}

}  // namespace
