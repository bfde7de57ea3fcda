/*
 * Checks how an animator moves between states, fires events and keeps time, mostly by stepping a
 * small world frame by frame. The AnimWorld fixture joins a World to an AnimatorSystem; Make puts
 * a Receiver and an Animator on one object, and Run advances the world in steps of kFrame. The
 * receiver logs every bound event with its game time and can call back into the test while the
 * event is being delivered. Tests that need several things to happen inside one frame call Step
 * with a long time instead. The idle loop test at the end uses no world and advances two animators
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/World.h"
#include "test_support.h"

using namespace eng;

namespace {

using testsupport::kFrame;
using testsupport::Mentions;

// Receives animation events the way the game's components do: named
// operations bound at creation, here recording the game time of each call.
struct Receiver : Component {
  std::vector<std::pair<std::string, double>> calls;
  // Runs after the call has been recorded, still inside the event, so a test can change the
  // animator at that very moment.
  std::function<void(const std::string&)> also;
  void Awake() override {
    // Only these names are bound, so a test that uses a new event name must add it here. The
    // lambda keeps the pointer, which stays valid because the names are string literals.
    for (const char* name : {"TargetDie", "EndAttack", "EndAnimation", "MoveToOtherVent", "Tick"})
      BindMessage(name, [this, name] {
        calls.emplace_back(name, world().time().time);
        if (also) also(name);
      });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c.first == name;
    return n;
  }
};

// The hand: a stab that lands its hit halfway and ends at the end.
std::shared_ptr<AnimatorController> HandController() {
  auto c = std::make_shared<AnimatorController>("Hand");
  c->AddTrigger("Attack").AddTrigger("Shoot");
  c->AddState("Idle", 1.0f, true);
  c->AddState("Attack", 0.4f);
  // Event times are shares of the state's duration: 0.5 of 0.4 s puts the hit 0.2 s into the
  // attack.
  c->AddEvent("Attack", 0.5f, "TargetDie");
  c->AddEvent("Attack", 1.0f, "EndAttack");
  // The star matches any current state, and the absent exit time lets the trigger interrupt at any
  // moment. The way back below is the opposite: no condition, only an exit time of 1, the end of
  // the state.
  c->AddTransition({"*", "Attack", {{"Attack", AnimConditionMode::If, 0}}, std::nullopt, 0, false});
  c->AddTransition({"Attack", "Idle", {}, 1.0f, 0, false});
  return c;
}

struct AnimWorld : ::testing::Test {
  // Declared before the world and so destroyed after it, because the world is handed this system
  // by reference.
  AnimatorSystem animators;
  World world;
  AnimWorld() { world.AddSystem(animators); }
  void Run(float seconds) {
    // Rounded to the nearest whole frame, since plain truncation would lose a frame whenever the
    // division lands just under a whole number.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // The object owns both components, so the returned pointers must not be used once a test has
  // destroyed it.
  std::pair<Animator*, Receiver*> Make(std::shared_ptr<const AnimatorController> c, const char* name = "hand") {
    GameObject& o = world.CreateObject(name);
    auto& r = o.AddComponent<Receiver>();
    auto& a = o.AddComponent<Animator>(std::move(c));
    return {&a, &r};
  }
};

}  // namespace

TEST_F(AnimWorld, EventFiresOnceAtItsTimeAndTheStateReturns) {
  auto [anim, rec] = Make(HandController());
  EXPECT_EQ(anim->currentStateName(), "Idle");
  Run(0.1f);
  anim->SetTrigger("Attack");
  // Read before the next step, so the times measured from here include the frame in which the
  // transition is taken.
  const double pressedAt = world.time().time;
  Run(0.02f);
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_FALSE(anim->IsTriggerSet("Attack")) << "the transition consumed the trigger";
  Run(1.0f);
  // These two stop the test on failure because the lines below index the first and second recorded
  // call.
  ASSERT_EQ(rec->Count("TargetDie"), 1);
  ASSERT_EQ(rec->Count("EndAttack"), 1);
  // The state began in the frame after the press and runs 0.4 s: the hit at
  // 0.2 s into it, the end at 0.4 s, each in the frame that reaches it.
  const double hit = rec->calls[0].second - pressedAt;
  const double end = rec->calls[1].second - pressedAt;
  // An event can only fire on a frame boundary, so it may be up to one frame late; the small extra
  // allows for rounding.
  EXPECT_NEAR(hit, 0.2, kFrame + 1e-6);
  EXPECT_NEAR(end, 0.4, kFrame + 1e-6);
  EXPECT_EQ(rec->calls[0].first, "TargetDie") << "events in time order";
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimWorld, OneLongFrameStillFiresEveryEventOnceInOrder) {
  auto [anim, rec] = Make(HandController());
  anim->SetTrigger("Attack");
  world.Step(3.0f);  // far past the whole attack
  // The exact total also shows that the Idle passes which fill the rest of the step fire nothing.
  // Those 2.6 s are two whole passes and 0.6 of a third, and only the fraction is reported as
  // normalized time.
  ASSERT_EQ(rec->calls.size(), 2u);
  EXPECT_EQ(rec->calls[0].first, "TargetDie");
  EXPECT_EQ(rec->calls[1].first, "EndAttack");
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // The left-over time flowed into Idle: 3 - 0.4 s of a 1 s loop.
  EXPECT_NEAR(anim->normalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimWorld, LoopingEventsFireOncePerPassNonLoopingOnlyOnce) {
  auto c = std::make_shared<AnimatorController>("Loops");
  // A quarter of 0.5 s puts the tick 0.125 s into each pass: at 0.125, 0.625, 1.125 and 1.625 s
  // during the first two seconds, then at 2.125 and 2.625 s within the single long step.
  c->AddState("Walk", 0.5f, true).AddEvent("Walk", 0.25f, "Tick");
  auto [walker, walkRec] = Make(c, "walker");
  Run(2.0f);  // four passes
  EXPECT_EQ(walkRec->Count("Tick"), 4);
  world.Step(1.0f);  // two more passes in one frame
  EXPECT_EQ(walkRec->Count("Tick"), 6);

  auto once = std::make_shared<AnimatorController>("Once");
  once->AddState("Open", 0.5f).AddEvent("Open", 1.0f, "EndAnimation");
  auto [door, doorRec] = Make(once, "door");
  // Six times the length of the door's state, so an event that repeated or a time that ran past
  // the end would show. The walker shares the world and goes on ticking, but into its own
  // receiver.
  Run(3.0f);
  EXPECT_EQ(doorRec->Count("EndAnimation"), 1);
  EXPECT_EQ(door->normalizedTime(), 1.0f) << "a finished state holds its end";
  (void)walker;
}

TEST_F(AnimWorld, FloatAndBoolConditionsPickTheState) {
  auto c = std::make_shared<AnimatorController>("Crew");
  // The default of -1 lies below the walking threshold, so the animator rests in Idle until a test
  // raises the speed.
  c->AddFloat("Speed", -1).AddBool("Dead").AddTrigger("Scare");
  c->AddState("Idle", 1, true).AddState("Walk", 0.5f, true).AddState("Scared", 0.3f).AddState("Dead", 1);
  c->AddTransition({"Idle", "Walk", {{"Speed", AnimConditionMode::Greater, 0.1f}}, {}, 0, false});
  c->AddTransition({"Walk", "Idle", {{"Speed", AnimConditionMode::Less, 0.1f}}, {}, 0, false});
  c->AddTransition({"*", "Dead", {{"Dead", AnimConditionMode::If, 0}}, {}, 0, false});
  c->AddTransition({"Idle", "Scared", {{"Scare", AnimConditionMode::If, 0}}, {}, 0, false});
  auto [anim, rec] = Make(c);
  (void)rec;

  struct Step {
    float speed;
    const char* expected;
  };
  // The threshold itself passes neither "greater" nor "less".
  const Step steps[] = {{-1, "Idle"}, {0.1f, "Idle"}, {1, "Walk"}, {0.1f, "Walk"}, {-0.01f, "Idle"}, {0.5f, "Walk"}};
  // Each row starts from the state the row before it left. That is why 0.1 is expected to give
  // Idle the first time and Walk the second: at the threshold neither transition opens and the
  // current state stays.
  for (const Step& s : steps) {
    anim->SetFloat("Speed", s.speed);
    world.Step(kFrame);
    EXPECT_EQ(anim->currentStateName(), s.expected) << "Speed " << s.speed;
  }
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);

  // A trigger that no transition of the current state tests stays set until
  // one does (or it is reset).
  anim->SetTrigger("Scare");
  Run(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_TRUE(anim->IsTriggerSet("Scare"));
  // Must come before the speed drops: back in Idle, a trigger still set would open the way to
  // Scared.
  anim->ResetTrigger("Scare");
  anim->SetFloat("Speed", -1);
  Run(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "reset: no late scare";

  anim->SetBool("Dead", true);
  Run(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Dead");
  // Dead stays true, so the any-state condition still holds in every later frame. A restart would
  // keep putting the time back; growing progress shows that there is none.
  const float progress = anim->normalizedTime();
  Run(0.1f);
  EXPECT_GT(anim->normalizedTime(), progress) << "an any-state transition does not restart its own target";
}

// An animator that found no transition to take skips the look in later
// frames until something that could open one changes: each change below,
// made to an animator idle for a while, is taken in the very next frame.
TEST_F(AnimWorld, EveryChangeThatCanOpenATransitionIsSeenNextFrame) {
  auto crew = std::make_shared<AnimatorController>("Crew");
  crew->AddFloat("Speed", -1).AddBool("Dead").AddTrigger("Scare");
  crew->AddState("Idle", 1, true).AddState("Walk", 0.5f, true).AddState("Scared", 0.3f).AddState("Dead", 1);
  crew->AddTransition({"Idle", "Walk", {{"Speed", AnimConditionMode::Greater, 0.1f}}, {}, 0, false});
  crew->AddTransition({"Walk", "Idle", {{"Speed", AnimConditionMode::Less, 0.1f}}, {}, 0, false});
  crew->AddTransition({"*", "Dead", {{"Dead", AnimConditionMode::If, 0}}, {}, 0, false});
  crew->AddTransition({"Idle", "Scared", {{"Scare", AnimConditionMode::If, 0}}, {}, 0, false});
  crew->AddTransition({"Scared", "Idle", {}, 1.0f, 0, false});
  crew->AddEvent("Idle", 0.5f, "Tick");
  // Its default speed of 1 already passes the threshold, so swapping to this controller must open
  // Stand to Stride without any parameter being set.
  auto walker = std::make_shared<AnimatorController>("Walker");
  walker->AddFloat("Speed", 1).AddState("Stand", 1, true).AddState("Stride", 1, true);
  walker->AddTransition({"Stand", "Stride", {{"Speed", AnimConditionMode::Greater, 0.1f}}, {}, 0, false});

  struct Case {
    const char* what;
    std::function<void(Animator&, Receiver&)> change;
    const char* expected;  // the state one frame after the change
  };
  // Two rows expect Idle: setting an equal value, and setting then resetting a trigger, must not
  // open anything. The row that plays Walk by hand also ends in Idle, but by a real transition,
  // since the speed of -1 is below 0.1.
  const Case cases[] = {
      {"float crosses its threshold", [](Animator& a, Receiver&) { a.SetFloat("Speed", 1); }, "Walk"},
      {"float set to the same value", [](Animator& a, Receiver&) { a.SetFloat("Speed", -1); }, "Idle"},
      {"bool of an any-state transition", [](Animator& a, Receiver&) { a.SetBool("Dead", true); }, "Dead"},
      {"trigger", [](Animator& a, Receiver&) { a.SetTrigger("Scare"); }, "Scared"},
      {"trigger set and reset before the frame",
       [](Animator& a, Receiver&) {
         a.SetTrigger("Scare");
         a.ResetTrigger("Scare");
       },
       "Idle"},
      {"state played by hand whose way out holds", [](Animator& a, Receiver&) { a.Play("Walk"); }, "Idle"},
      {"event receiver sets a parameter",
       [](Animator& a, Receiver& r) { r.also = [&a](const std::string&) { a.SetFloat("Speed", 1); }; }, "Walk"},
      {"controller swapped", [&walker](Animator& a, Receiver&) { a.SetController(walker); }, "Stride"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh animator, so no parameter or state carries over. The earlier ones
    // stay in the world and keep being stepped.
    auto [anim, rec] = Make(crew, c.what);
    Run(0.2f);  // settled in Idle, before its event at 0.5 s
    ASSERT_EQ(anim->currentStateName(), "Idle") << c.what;
    c.change(*anim, *rec);
    // The event case needs its event (0.5 s into Idle) to come round first.
    const bool byEvent = std::string(c.what).starts_with("event");
    // 0.2 s of settling plus 0.3 s brings Idle to its event at half of its 1 s pass.
    if (byEvent) Run(0.3f);
    world.Step(kFrame);
    EXPECT_EQ(anim->currentStateName(), c.expected) << c.what;
    // This animator goes on looping through the later cases, so its reaction to events is taken
    // away here.
    rec->also = nullptr;
  }

  // Leaving a state by its exit time into one whose condition holds at once.
  auto [anim, rec] = Make(crew, "scared then walking");
  (void)rec;
  Run(0.1f);
  anim->SetTrigger("Scare");
  world.Step(kFrame);
  ASSERT_EQ(anim->currentStateName(), "Scared");
  // Scared has only an exit time, so the new speed opens nothing yet. Nothing else changes
  // afterwards, which leaves the entry into Idle as the only cause for testing the speed again.
  anim->SetFloat("Speed", 1);  // looked at while Scared (nothing to take), then not again
  Run(0.1f);
  EXPECT_EQ(anim->currentStateName(), "Scared");
  // Together with the 0.1 s before it this passes the 0.3 s of Scared, leaving time for both
  // Scared to Idle and Idle to Walk.
  Run(0.3f);
  EXPECT_EQ(anim->currentStateName(), "Walk") << "Idle entered by its exit time looks at its conditions again";
}

TEST_F(AnimWorld, DoorEndEventComesBeforeTheExitAndRestartsNeedTheEvent) {
  // The door: "Open"/"Close" triggers start a slide whose end calls EndAnimation.
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddTrigger("Open").AddTrigger("Close");
  c->AddState("Closed", 1, true).AddState("Opening", 0.5f).AddState("Opened", 1, true).AddState("Closing", 0.5f);
  c->AddEvent("Opening", 1, "EndAnimation").AddEvent("Closing", 1, "EndAnimation");
  c->AddTransition({"*", "Opening", {{"Open", AnimConditionMode::If, 0}}, {}, 0, false});
  c->AddTransition({"*", "Closing", {{"Close", AnimConditionMode::If, 0}}, {}, 0, false});
  c->AddTransition({"Opening", "Opened", {}, 1.0f, 0, false});
  c->AddTransition({"Closing", "Closed", {}, 1.0f, 0, false});
  auto [anim, rec] = Make(c, "door");
  std::string stateAtEvent;
  // Notes which state the animator reports from inside the event, which cannot be told after the
  // frame because the exit may be taken in the same one.
  rec->also = [&, a = anim](const std::string&) { stateAtEvent = a->currentStateName(); };

  anim->SetTrigger("Open");
  // 0.3 s of a 0.5 s slide is a progress of 0.6; the second run of 0.3 s then passes the end.
  Run(0.3f);
  EXPECT_EQ(anim->currentStateName(), "Opening");
  EXPECT_NEAR(anim->normalizedTime(), 0.6f, 1e-3f) << "the renderer reads the slide's progress";
  Run(0.3f);
  EXPECT_EQ(rec->Count("EndAnimation"), 1);
  EXPECT_EQ(stateAtEvent, "Opening") << "the event fires before the exit transition";
  EXPECT_EQ(anim->currentStateName(), "Opened");
}

TEST_F(AnimWorld, EventReceiverThatPlaysAnotherStateStopsTheRestOfTheFrame) {
  // The vent move: its event starts the travel, which plays another state.
  auto c = std::make_shared<AnimatorController>("Impostor");
  c->AddState("VentMove", 0.2f).AddState("Hidden", 1, true);
  // In a state of 0.2 s these fall at 0.1 s and 0.18 s, so the single long step below covers both
  // events and the exit.
  c->AddEvent("VentMove", 0.5f, "MoveToOtherVent").AddEvent("VentMove", 0.9f, "EndAttack");
  c->AddTransition({"VentMove", "Hidden", {}, 1.0f, 0, false});
  auto [anim, rec] = Make(c, "impostor");
  rec->also = [a = anim](const std::string& name) {
    // Starts Hidden halfway, from within the event at 0.1 s. Had the remaining 0.9 s been spent
    // there, the loop would stand at 1.4 passes, a normalized time of 0.4, instead of 0.5.
    if (name == "MoveToOtherVent") a->Play("Hidden", 0.5f);
  };
  world.Step(1.0f);
  EXPECT_EQ(rec->Count("MoveToOtherVent"), 1);
  EXPECT_EQ(rec->Count("EndAttack"), 0) << "the later event belonged to the state that was left";
  EXPECT_EQ(anim->currentStateName(), "Hidden");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f) << "the rest of that frame was not spent";
}

TEST_F(AnimWorld, DisablingRewindsToTheDefaultStateAndFreezes) {
  auto [anim, rec] = Make(HandController());
  anim->SetTrigger("Attack");
  Run(0.1f);
  ASSERT_EQ(anim->currentStateName(), "Attack");
  // The attack is at most 0.1 s old, so its hit at 0.2 s is still to come when the object is
  // switched off.
  anim->gameObject().SetActive(false);
  Run(1.0f);
  EXPECT_EQ(rec->Count("TargetDie"), 0) << "an inactive hand does not strike";
  anim->gameObject().SetActive(true);
  // Checked before any further step, so the rewind comes from switching the object off and on and
  // not from a later frame.
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FALSE(anim->IsTriggerSet("Attack"));
  anim->SetSpeed(0);
  anim->SetTrigger("Attack");
  Run(1.0f);
  EXPECT_EQ(anim->currentStateName(), "Attack") << "speed 0 still takes transitions";
  EXPECT_EQ(anim->normalizedTime(), 0.0f) << "but time stands still";
  EXPECT_EQ(animators.count(), 1u);
  world.Destroy(anim->gameObject());
  // The count is read after one more frame, by which time the system must have let go of the
  // destroyed animator. The pointer to it is not used again.
  world.Step(kFrame);
  EXPECT_EQ(animators.count(), 0u);
}

TEST_F(AnimWorld, ControllerFromJsonResourceRunsAndBadEntriesAreSkipped) {
  // Each bad entry has its own message below. The parameter of unknown type, the second Idle and
  // three transitions are dropped, leaving two of each kind, while the event at 1.5 is kept and
  // moved to 1. The default state is listed second, so it has to be found by name and not by
  // position.
  Resources::Override("Animations/Hand", R"({
    "parameters": [ {"name": "Attack", "type": "trigger"}, {"name": "Speed", "type": "float", "default": -1},
                    {"name": "Odd", "type": "colour"} ],
    "defaultState": "Idle",
    "states": [
      {"name": "Stab", "duration": 0.4, "events": [ {"time": 0.5, "function": "TargetDie"},
                                                      {"time": 1.5, "function": "EndAttack"} ]},
      {"name": "Idle", "duration": 1, "loop": true},
      {"name": "Idle", "duration": 2} ],
    "transitions": [
      {"from": "*", "to": "Stab", "conditions": [ {"parameter": "Attack", "mode": "if"} ]},
      {"from": "Stab", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Nowhere", "exitTime": 1},
      {"from": "Idle", "to": "Stab", "conditions": [ {"parameter": "Speed", "mode": "if"} ]},
      {"from": "Idle", "to": "Stab"} ]
  })");
  LogCapture log;
  auto c = AnimatorController::Load("Animations/Hand");
  // Cleared before the first assertion, so a test that stops early leaves no override behind for
  // the others.
  Resources::ClearOverrides();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->parameters().size(), 2u);
  EXPECT_EQ(c->states().size(), 2u);
  EXPECT_EQ(c->transitions().size(), 2u);
  EXPECT_EQ(c->states()[static_cast<std::size_t>(c->defaultState())].name, "Idle");
  EXPECT_TRUE(Mentions(log, "unknown type 'colour'"));
  EXPECT_TRUE(Mentions(log, "already defined"));
  EXPECT_TRUE(Mentions(log, "names a missing state"));
  EXPECT_TRUE(Mentions(log, "in a way its type does not allow"));
  EXPECT_TRUE(Mentions(log, "could never be taken"));
  EXPECT_TRUE(Mentions(log, "clamped"));

  auto [anim, rec] = Make(c);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), -1) << "defaults from the data";
  anim->SetTrigger("Attack");
  Run(1.0f);
  EXPECT_EQ(rec->Count("TargetDie"), 1);
  EXPECT_EQ(rec->Count("EndAttack"), 1) << "its time was clamped to the end";
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimWorld, MissingOrUnreadableControllersAndParameterMistakes) {
  {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("Animations/None"), nullptr);
    EXPECT_TRUE(Mentions(log, "Animator controller 'Animations/None' is missing"));
    EXPECT_EQ(AnimatorController::Parse("{ not json", "Broken"), nullptr);
    EXPECT_EQ(AnimatorController::Parse("[1, 2]", "List"), nullptr);
    // Mentions gives a count here: one message for the missing resource, one for text that is not
    // JSON and one for JSON that is a list instead of an object.
    EXPECT_EQ(Mentions(log, "Animator controller"), 3);
  }
  auto [anim, rec] = Make(HandController());
  (void)rec;
  // A new capture, started after the block above has closed the first, so the counts below begin
  // at zero.
  LogCapture log;
  for (int i = 0; i < 10; ++i) anim->SetFloat("Speed", 1);  // the hand has no Speed
  anim->SetFloat("Attack", 1);                              // a trigger, not a float
  anim->Play("Nowhere");
  EXPECT_EQ(Mentions(log, "'Speed' is not a parameter"), 1) << "said once, not every frame";
  EXPECT_TRUE(Mentions(log, "'Attack' is a trigger, not a float"));
  EXPECT_TRUE(Mentions(log, "no state 'Nowhere'"));
  // None of the mistaken calls moved the animator; playing an unknown state leaves the current one
  // running.
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // No controller at all: nothing happens, nothing breaks.
  GameObject& bare = world.CreateObject("bare");
  auto& none = bare.AddComponent<Animator>();
  none.SetTrigger("Open");
  Run(0.1f);
  EXPECT_EQ(none.currentStateName(), "");
  EXPECT_EQ(none.normalizedTime(), 0.0f);
}

TEST_F(AnimWorld, UnreceivedEventIsReportedOnce) {
  auto c = std::make_shared<AnimatorController>("Lonely");
  c->AddState("Spin", 0.1f, true).AddEvent("Spin", 0.5f, "Nobody");
  GameObject& o = world.CreateObject("spinner");
  o.AddComponent<Animator>(c);
  LogCapture log;
  // About ten passes of 0.1 s, each reaching the event on an object without a receiver, yet a
  // single message is expected.
  Run(1.0f);
  EXPECT_EQ(Mentions(log, "'Nobody' (an animation event) has no receiver"), 1);
}

// An idle loop runs on a shorter path; it must keep the same time, to the
// bit, as the full run takes for the same loop (here held there by an exit
// transition that never opens), through every kind of frame.
TEST(AnimIdleLoop, KeepsTheTimeOfTheFullRunToTheBit) {
  // Both variants have the same states and times. The guarded one adds a way out of Idle that
  // needs Never, which no line sets, so it stays in the loop but always has a transition to
  // consider.
  auto make = [](bool guarded) {
    auto c = std::make_shared<AnimatorController>(guarded ? "guarded" : "idle");
    c->AddBool("Never");
    c->AddState("Idle", 0.37f, true);
    c->AddState("Other", 1.0f, false);
    if (guarded) c->AddTransition({"Idle", "Other", {{"Never", AnimConditionMode::If, 0}}, 0.5f, 0, false});
    return c;
  };
  Animator quick(make(false));
  Animator full(make(true));
  // Mixes ordinary frames with zero, tiny and negative ones, exactly one and two passes of 0.37 s,
  // and frames spanning many passes, where rounding in two different calculations would drift
  // apart first.
  const float frames[] = {1.0f / 60, 0, 1e-7f, 0.37f, 0.74f, 1.0f / 30, 0.1234f, 5.0f, 200.0f, 1.0f / 60, -1.0f};
  int step = 0;
  float most = 0;
  // An ASSERT inside a lambda leaves only the lambda, so after a mismatch the loops run on and
  // report later steps as well.
  auto check = [&](const char* what) {
    ASSERT_EQ(quick.currentStateName(), "Idle") << what;
    ASSERT_EQ(full.currentStateName(), "Idle") << what;
    // Compared for exact equality, not nearness. This time counts whole passes too, so it also
    // catches a difference in the number of loops that the wrapped time below would hide.
    ASSERT_EQ(quick.stateNormalizedTime(), full.stateNormalizedTime()) << what << " step " << step;
    ASSERT_EQ(quick.normalizedTime(), full.normalizedTime()) << what << " step " << step;
  };
  for (float speed : {1.0f, 2.5f, 0.0f, 0.3f}) {
    quick.SetSpeed(speed);
    full.SetSpeed(speed);
    for (int round = 0; round < 40; ++round)
      for (float dt : frames) {
        quick.Advance(dt);
        full.Advance(dt);
        ++step;
        check("advancing");
        most = std::max(most, quick.stateNormalizedTime());
      }
    // Puts both at the same point before the next speed, and checks that a jump by hand lands on
    // equal times too.
    quick.Play("Idle", 0.6f);
    full.Play("Idle", 0.6f);
    check("played");
  }
  // Guards the test itself: at speed 2.5 one frame of 200 s is 500 / 0.37, about 1351 passes, so a
  // lower figure would mean that the long frames were not really exercised.
  EXPECT_GT(most, 1000.0f) << "the long frames ran many passes";
}
