#include "Autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "Config/GameConfig.h"
#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "MainGame/DoorController.h"
#include "MainGame/KeyController.h"
#include "MainGame/VentController.h"
#include "MiniGame/MiniGameManager.h"
#include "MiniGame/PlayerMiniGame.h"
#include "Models/PlayerData.h"
#include "Task/TaskManager.h"
#include "Task/TaskObjectControl.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

using eng::Vec3;

constexpr double kDecisionPeriod = 0.2;
constexpr double kPressPeriod = 0.35;
constexpr float kSafetyMargin = 1.2f;        // beyond a crewmate's sight, in metres
constexpr float kUrgentSeconds = 9.0f;       // crew time left at which any kill beats none
constexpr float kReachSlack = 0.8f;          // a path ending this close to the goal reaches it
constexpr double kVentSettleSeconds = 0.15;  // standing still in a vent before pressing it
constexpr double kCleanSlackSeconds = 2.5;   // a clean is given its time and this much more
constexpr float kBodyApproach = 1.2f;        // how close the walk to a body stops
constexpr float kDoorReach = 2.2f;           // a shut door this near is opened
constexpr double kDoorPressPeriod = 1.0;     // between presses of the door button
constexpr float kShadowShare = 0.6f;         // the target is shadowed at this share of the reach,
constexpr float kShadowMost = 1.2f;          // and no farther than this
constexpr double kTracePeriod = 2;           // between trace lines
// A key is worth the walk while the crew needs this much more than the walk
// there and back; the walks to it end this long after the first began (the
// widest ship is crossed in about 15 s).
constexpr float kKeySpareSeconds = 10.0f;
constexpr double kKeySeconds = 25;

using eng::Flat;
using eng::FlatDistance;

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a), ap = Flat(p - a);
  const float len2 = eng::Dot(ab, ab);
  const float t = len2 > 1e-6f ? std::clamp(eng::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

float PolylineDistance(Vec3 p, const std::vector<Vec3>& line) {
  if (line.empty()) return std::numeric_limits<float>::infinity();
  float best = FlatDistance(p, line.front());
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
  return best;
}

float PolylineLength(const std::vector<Vec3>& line) {
  float sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i) sum += FlatDistance(line[i - 1], line[i]);
  return sum;
}

std::vector<NpcController*> Crew(eng::World& world) { return world.FindObjectsOfType<NpcController>(); }

Vec3 TaskPosition(int point) {
  const TaskManager* tasks = TaskManager::instance.Get();
  if (!tasks || point < 0 || point >= static_cast<int>(tasks->tasks.size()) ||
      !tasks->tasks[static_cast<std::size_t>(point)])
    return {};
  return tasks->tasks[static_cast<std::size_t>(point)]->transform().position();
}

float TaskDuration(int point) {
  const TaskManager* tasks = TaskManager::instance.Get();
  if (!tasks || point < 0 || point >= static_cast<int>(tasks->tasks.size()) ||
      !tasks->tasks[static_cast<std::size_t>(point)])
    return 0;
  return tasks->tasks[static_cast<std::size_t>(point)]->timeDuration;
}

bool Corners(const eng::NavigationSystem* nav, Vec3 from, Vec3 to, std::vector<Vec3>& out) {
  out.clear();
  return nav && nav->CalculatePath(from, to, out) && !out.empty();
}

bool Active(const eng::Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

AutoplayBot::AutoplayBot(eng::InputSystem& input, Options options, std::ostream& out)
    : input_(input),
      hands_(input),
      options_(options),
      out_(out),
      trace_(std::getenv("STOWAWAY_BOT_TRACE") != nullptr) {}

void AutoplayBot::Update(eng::World& world) {
  if (finished_) return;
  if (world.activeSceneName() != scene_) OnSceneChanged(world, world.activeSceneName());
  if (finished_) return;
  if (world.time().time - sceneStart_ > options_.sceneSeconds) {
    GiveUp(world);
    return;
  }
  if (inLevel_) ObserveLevel(world);
  // Whatever shows on top is answered first, in any scene and any state.
  if (AnswerScreens(world)) {
    Stand();
    return;
  }
  if (scene_.rfind("Level_", 0) == 0) {
    PlayLevel(world);
  } else if (scene_ == "MiniGame") {
    PlayMiniGame(world);
  }
}

void AutoplayBot::OnSceneChanged(eng::World& world, const std::string& scene) {
  const double now = world.time().time;
  const bool toLevel = scene.rfind("Level_", 0) == 0;
  if (inLevel_ && !stats_.reported && stats_.broken) {
    // Neither won nor lost: the player could only play on.
    stats_.reported = true;
    out_ << "level " << stats_.level << ": cannot be played, played on\n";
    out_.flush();
    if (stats_.level == options_.lastLevel) roadDone_ = true;
  }
  if (inLevel_ && !stats_.reported) {
    if (scene == "EjectScene") {
      ReportLevel(world, "lost: a crewmate found a body", false);
    } else if (scene == "ReportScene") {
      ReportLevel(world, "lost: the crew finished its tasks", false);
    } else if (stats_.wonTime >= 0) {
      // The whole road of the win is done: paid, and the next scene is here.
      ReportLevel(world, "won", true);
    } else {
      ReportLevel(world, "lost: the level was left unfinished", false);
    }
  }
  if (scene_ == "MiniGame") {
    const int fruits = fruitsSeen_;
    out_ << "MiniGame: slashed " << fruits << " fruits, money " << GameConfig::playerData().money << "\n";
    out_.flush();
  }
  scene_ = scene;
  sceneStart_ = now;
  inLevel_ = toLevel;
  screen_.clear();
  screens_.world = nullptr;  // looked up again in the new scene
  target_.Reset();
  cleaning_.Reset();
  keys_.clear();
  keysSeen_ = keyWanted_ = false;
  keyGiveUpAt_ = -1;
  path_.clear();
  pathTime_ = -1;
  wasKilling_ = wasVenting_ = false;
  standSince_ = -1;
  fruitsSeen_ = 0;
  segments_.clear();
  input_.SetJoystickAxes(0, 0);
  const int span = options_.lastLevel - options_.firstLevel + 1;
  // Losses are retried; a level that keeps failing ends the run.
  if (toLevel && (roadDone_ || levelsPlayed_ >= span * 3)) {
    Finish(world);
    return;
  }
  if (inLevel_) {
    stats_ = {};
    stats_.level = std::atoi(scene.c_str() + 6);
    stats_.startTime = now;
  }
}

void AutoplayBot::ReportLevel(eng::World& world, const std::string& outcome, bool won) {
  stats_.reported = true;
  const double end = won ? stats_.wonTime : world.time().time;
  char line[256];
  std::snprintf(line, sizeof line,
                "level %d: %s after %.1f s, crewmates %d, kills %d, vent trips %d, cleans %d, keys %d", stats_.level,
                outcome.c_str(), end - stats_.startTime, stats_.crewmates, stats_.kills, stats_.ventTrips,
                stats_.cleans, stats_.keys);
  out_ << line << "\n";
  out_.flush();
  if (won) {
    ++levelsWon_;
  } else {
    ++losses_;
  }
  ++levelsPlayed_;
  if (won && stats_.level == options_.lastLevel) roadDone_ = true;
}

void AutoplayBot::Finish(eng::World& world) {
  finished_ = true;
  Stand();
  world.Quit();
}

void AutoplayBot::GiveUp(eng::World& world) {
  const double now = world.time().time;
  const std::string where = inLevel_ ? "level " + std::to_string(stats_.level) : scene_;
  std::string what;
  if (!screen_.empty()) {
    what = "stuck on the " + screen_ + " screen";
  } else if (inLevel_) {
    what = "still playing, kills " + std::to_string(stats_.kills) + " of " + std::to_string(stats_.crewmates);
  } else {
    what = "no screen to answer";
  }
  if (!screen_.empty()) {
    char shown[64];
    std::snprintf(shown, sizeof shown, " for %.1f s", now - screenSince_);
    what += shown;
  }
  if (const GameManager* gm = GameManager::instance.Get(); gm && inLevel_) {
    const char* state = gm->currentState == GameManager::GameState::play  ? "play"
                        : gm->currentState == GameManager::GameState::end ? "end"
                                                                          : "wait";
    what += std::string(", state ") + state;
  }
  char line[320];
  std::snprintf(line, sizeof line, "%s: gave up after %.1f s in the scene (bound %g s): %s", where.c_str(),
                now - sceneStart_, options_.sceneSeconds, what.c_str());
  out_ << line << "\n";
  out_.flush();
  gaveUp_ = true;
  Finish(world);
}

bool AutoplayBot::AnswerScreens(eng::World& world) {
  const double now = world.time().time;
  if (!screens_.world) screens_.Find(world);
  for (const autoplay::ScreenRow& row : autoplay::AnswerTable()) {
    eng::GameObject* screen = row.showing(screens_);
    if (!screen) continue;
    if (inLevel_ && std::string_view(row.name()) == "BrokenLevel") stats_.broken = true;
    if (screen_ != row.name()) {
      screen_ = row.name();
      screenSince_ = now;
    }
    if (now >= nextPress_ && now - sceneStart_ > 0.3 &&
        row.answer(world, *screen, hands_, *row.screen, now - screenSince_))
      nextPress_ = now + kPressPeriod;
    return true;
  }
  screen_.clear();
  return false;
}

void AutoplayBot::Stand() { input_.SetJoystickAxes(0, 0); }

void AutoplayBot::WalkTo(eng::World& world, Vec3 target, float stopDistance) {
  const PlayerController* me = PlayerController::instance.Get();
  if (!me) return;
  const Vec3 from = me->transform().position();
  if (FlatDistance(from, target) <= stopDistance) {
    Stand();
    return;
  }
  const double now = world.time().time;
  if (pathTime_ < 0 || now - pathTime_ > kDecisionPeriod || path_.empty()) {
    path_.clear();
    if (const auto* nav = eng::NavigationSystem::Of(world)) nav->CalculatePath(from, target, path_);
    // The first corner is where the walk starts: it is behind once we move.
    if (!path_.empty()) path_.erase(path_.begin());
    if (path_.empty()) path_.push_back(target);
    pathTime_ = now;
  }
  // Corners reached are done with; head for the next.
  while (path_.size() > 1 && FlatDistance(from, path_.front()) < 0.3f) path_.erase(path_.begin());
  const Vec3 aim = path_.front();
  Vec3 dir = Flat(aim - from).Normalized();
  if (dir.SqrLength() < 1e-6f) dir = Flat(target - from).Normalized();
  // Caught on a corner: no headway for a while means sidestep for a moment.
  if (FlatDistance(from, progressAt_) > 0.1f) {
    progressAt_ = from;
    progressTime_ = now;
  } else if (now - progressTime_ > 0.75 && now >= sidestepUntil_) {
    sidestepUntil_ = now + 0.35;
    sidestepSign_ = -sidestepSign_;
    progressTime_ = now;
  }
  if (now < sidestepUntil_) dir = Vec3{-dir.z, 0, dir.x} * sidestepSign_ - dir * 0.3f;
  input_.SetJoystickAxes(dir.x, dir.z);
}

// Where a crewmate will walk from now on: its position, then its remaining
// task points in order, along the ship's paths. Paths between task points
// never change within a level, so they are planned once.
std::vector<Vec3> AutoplayBot::Route(eng::World& world, const NpcController& npc) const {
  std::vector<Vec3> route{npc.transform().position()};
  if (npc.tasksEnded || npc.detectedImposter()) return route;
  const eng::NavigationSystem* nav = eng::NavigationSystem::Of(world);
  const std::size_t first = static_cast<std::size_t>(std::max(0, npc.nextTask()));
  for (std::size_t i = first; i < npc.destinationIndex.size(); ++i) {
    const int to = npc.destinationIndex[i];
    const Vec3 next = TaskPosition(to);
    if (i == first) {
      if (Corners(nav, route.back(), next, scratch_))
        route.insert(route.end(), scratch_.begin(), scratch_.end());
      else
        route.push_back(next);
      continue;
    }
    const int from = npc.destinationIndex[i - 1];
    auto key = std::make_pair(from, to);
    auto it = segments_.find(key);
    if (it == segments_.end()) {
      std::vector<Vec3> corners;
      if (!Corners(nav, TaskPosition(from), next, corners)) corners = {next};
      it = segments_.emplace(key, std::move(corners)).first;
    }
    route.insert(route.end(), it->second.begin(), it->second.end());
  }
  return route;
}

std::vector<AutoplayBot::CrewRoute> AutoplayBot::CrewRoutes(eng::World& world) const {
  std::vector<CrewRoute> routes;
  for (NpcController* npc : Crew(world))
    if (!npc->isDead) routes.push_back({npc, Route(world, *npc)});
  return routes;
}

float AutoplayBot::DangerFrom(const std::vector<CrewRoute>& routes, Vec3 body, const NpcController* victim) {
  float danger = std::numeric_limits<float>::infinity();
  for (const CrewRoute& r : routes)
    if (r.npc != victim) danger = std::min(danger, PolylineDistance(body, r.route));
  return danger;
}

float AutoplayBot::RemainingCrewTime(eng::World& world) const {
  float longest = 0;
  for (NpcController* npc : Crew(world)) {
    if (npc->isDead || npc->tasksEnded) continue;
    const auto* agent = npc->GetComponent<eng::NavMeshAgent>();
    const float speed = agent && agent->speed() > 0.1f ? agent->speed() : 1.5f;
    float work = 0, done = 0;
    for (std::size_t i = 0; i < npc->destinationIndex.size(); ++i) {
      const float d = TaskDuration(npc->destinationIndex[i]);
      if (static_cast<int>(i) < npc->nextTask())
        done += d;
      else
        work += d;
    }
    const float progress = std::max(0.0f, npc->totalTimeOnTask - done);
    longest = std::max(longest, PolylineLength(Route(world, *npc)) / speed + std::max(0.0f, work - progress));
  }
  return longest;
}

NpcController* AutoplayBot::ChooseTarget(eng::World& world, float& danger) const {
  NpcController* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  danger = -1;
  const PlayerController* me = PlayerController::instance.Get();
  const std::vector<CrewRoute> routes = CrewRoutes(world);
  for (const CrewRoute& r : routes) {
    if (r.npc->detectedImposter()) continue;
    const float d = DangerFrom(routes, r.npc->transform().position(), r.npc);
    // Between equally safe kills, the nearer one wins.
    const float score = me ? d - 0.01f * FlatDistance(me->transform().position(), r.npc->transform().position()) : d;
    if (score > bestScore) {
      bestScore = score;
      danger = d;
      best = r.npc;
    }
  }
  return best;
}

void AutoplayBot::ObserveLevel(eng::World& world) {
  PlayerController* me = PlayerController::instance.Get();
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  if (stats_.crewmates == 0 && crew) stats_.crewmates = crew->totalCrewmate;
  if (me) {
    if (me->movingToOtherVent && !wasVenting_) ++stats_.ventTrips;
    wasVenting_ = me->movingToOtherVent;
  }
  int kills = 0, cleans = 0;
  for (NpcController* npc : Crew(world)) {
    kills += npc->isDead;
    cleans += npc->isCleaned;
  }
  stats_.kills = kills;
  stats_.cleans = cleans;
  // The level lays its key out before its first frame; a key gone since was picked up.
  const GameManager* gm = GameManager::instance.Get();
  if (!keysSeen_ && gm && gm->currentState == GameManager::GameState::play) {
    keysSeen_ = true;
    for (KeyController* key : world.FindObjectsOfType<KeyController>())
      if (Active(key) && !key->gameObject().destroying()) keys_.emplace_back(*key);
  }
  stats_.keys = static_cast<int>(std::count_if(keys_.begin(), keys_.end(), [](const auto& k) { return !k; }));
  if (stats_.wonTime < 0 && crew && stats_.crewmates > 0 && crew->totalCrewmate <= 0)
    stats_.wonTime = world.time().time;
}

void AutoplayBot::PlayLevel(eng::World& world) {
  GameManager* gm = GameManager::instance.Get();
  PlayerController* me = PlayerController::instance.Get();
  if (!gm || !me) return;  // a level file that cannot be played: its screen is answered
  const double now = world.time().time;
  // Each step either acts and ends the tick, or leaves it to the next.
  if (HoldStill(*gm, *me, now)) return;
  if (CleanBodies(world, *me, now)) return;
  OpenShutDoors(world, *me, now);
  Hunt(world, *me, now);
}

bool AutoplayBot::HoldStill(const GameManager& gm, const PlayerController& me, double now) {
  // Before play and after it the screens lead; while striking or in a vent,
  // and while a clean runs (any stick input would cancel it), the impostor
  // stands.
  if (gm.currentState != GameManager::GameState::play || me.killing || me.movingToOtherVent || me.killedAllCrewmate()) {
    Stand();
    return true;
  }
  if (cleaning_) {
    if (cleaning_->isCleaned || now > cleanUntil_) {
      cleaning_.Reset();
    } else {
      Stand();
      return true;
    }
  }
  return false;
}

bool AutoplayBot::CleanBodies(eng::World& world, PlayerController& me, double now) {
  if (!GameConfig::playerData().unlockedSkillClear) return false;
  // Bodies first: a cleaned body can never be found.
  for (NpcController* npc : Crew(world)) {
    if (!npc->isDead || npc->isCleaned) continue;
    const Vec3 body = npc->dead ? npc->dead->transform().position() : npc->transform().position();
    if (FlatDistance(me.transform().position(), body) < me.knifeAttackDistance && npc->playerButtonController &&
        npc->playerButtonController->button) {
      Stand();
      if (now >= nextPress_ && hands_.Press(npc->playerButtonController->button.Get())) {
        nextPress_ = now + kPressPeriod;
        cleaning_ = *npc;
        cleanUntil_ = now + me.timeClean + kCleanSlackSeconds;
      }
      return true;
    }
    WalkTo(world, body, kBodyApproach);
    return true;
  }
  return false;
}

void AutoplayBot::OpenShutDoors(eng::World& world, PlayerController& me, double now) {
  // A shut door in the way (shut by a stray press, or shut from the start):
  // open it with the impostor's own door button.
  if (!me.playerButtonController || !me.playerButtonController->button || now < nextPress_) return;
  for (DoorController* door : world.FindObjectsOfType<DoorController>()) {
    if (door->isOpen() || !door->canOpen ||
        FlatDistance(door->transform().position(), me.transform().position()) > kDoorReach)
      continue;
    if (hands_.Press(me.playerButtonController->button.Get())) nextPress_ = now + kDoorPressPeriod;
    break;
  }
}

void AutoplayBot::Hunt(eng::World& world, PlayerController& me, double now) {
  // Route planning is the expensive part: think a few times a second.
  if (now >= nextDecision_ || !target_) {
    bool reportPossible = true;
    for (NpcController* npc : Crew(world))
      if (npc->isDead && !npc->tasksEnded) reportPossible = false;
    float danger = 0;
    NpcController* choice = ChooseTarget(world, danger);
    target_ = choice;
    targetDanger_ = choice ? danger : 0;
    urgent_ = reportPossible && RemainingCrewTime(world) < kUrgentSeconds;
    targetReachable_ = !choice || Reachable(world, me.transform().position(), choice->transform().position());
    keyWanted_ = WantKey(world, me, now);
    nextDecision_ = now + kDecisionPeriod;
  }
  const eng::Button* killButton =
      target_ && target_->playerButtonController ? target_->playerButtonController->button.Get() : nullptr;
  // A target within reach is the hunt under way: the key waits, unless the
  // strike would be the last one, which ends the level with the key left.
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  const bool lastStrike = crew && crew->totalCrewmate == 1;
  if (keyWanted_ && (lastStrike || !Active(killButton)) && FetchKey(world, now)) return;
  if (!target_) {
    Stand();
    return;
  }
  NpcController& t = *target_;
  const float sight = t.radar ? t.radar->radius() : NpcController::kRadarRadius;
  const float danger = targetDanger_;
  const bool urgent = urgent_;
  if (trace_ && now >= nextTrace_) {
    nextTrace_ = now + kTracePeriod;
    const eng::Vec2 axes = input_.joystickAxes().value_or(eng::Vec2{});
    std::fprintf(
        stderr,
        "bot: t=%.1f target %s reachable %d danger %.1f urgent %d stick (%.2f, %.2f) me (%.1f, %.1f) it (%.1f, %.1f)\n",
        now - stats_.startTime, t.gameObject().name().c_str(), targetReachable_, danger, urgent, axes.x, axes.y,
        me.transform().position().x, me.transform().position().z, t.transform().position().x,
        t.transform().position().z);
    for (NpcController* npc : Crew(world))
      std::fprintf(stderr, "  %s at (%.1f, %.1f) dead %d ended %d next %d/%zu\n", npc->gameObject().name().c_str(),
                   npc->transform().position().x, npc->transform().position().z, npc->isDead, npc->tasksEnded,
                   npc->nextTask(), npc->destinationIndex.size());
  }
  const bool safe = danger > sight + kSafetyMargin;
  if (Active(killButton) && (safe || urgent)) {
    Stand();
    if (now >= nextPress_ && hands_.Press(killButton)) nextPress_ = now + kPressPeriod;
    return;
  }
  // No walk leads there: another room, reached through a vent.
  if (!targetReachable_ && VentToward(world, t.transform().position())) return;
  standSince_ = -1;
  // Shadow the target, close enough to strike the moment it is safe.
  WalkTo(world, t.transform().position(), std::min(me.attackDistance() * kShadowShare, kShadowMost));
}

bool AutoplayBot::WantKey(eng::World& world, const PlayerController& me, double now) {
  if (urgent_ || (keyGiveUpAt_ >= 0 && now > keyGiveUpAt_)) return false;
  const auto key = std::find_if(keys_.begin(), keys_.end(), [](const auto& k) { return static_cast<bool>(k); });
  if (key == keys_.end()) return false;
  // Only a key that a walk leads to: behind a vent it stays where it is.
  if (!Reachable(world, me.transform().position(), (*key)->transform().position())) return false;
  const float speed = me.speed > 0.1f ? me.speed : 1.0f;
  const float walk = PolylineLength(scratch_) / speed;
  return RemainingCrewTime(world) > kUrgentSeconds + 2 * walk + kKeySpareSeconds;
}

bool AutoplayBot::FetchKey(eng::World& world, double now) {
  const auto key = std::find_if(keys_.begin(), keys_.end(), [](const auto& k) { return static_cast<bool>(k); });
  if (key == keys_.end()) return false;
  if (keyGiveUpAt_ < 0) keyGiveUpAt_ = now + kKeySeconds;
  if (now > keyGiveUpAt_) return false;
  standSince_ = -1;
  WalkTo(world, (*key)->transform().position(), 0.1f);
  return true;
}

bool AutoplayBot::Reachable(eng::World& world, Vec3 from, Vec3 to) const {
  const eng::NavigationSystem* nav = eng::NavigationSystem::Of(world);
  if (!nav) return true;  // nothing to plan with: walk straight
  bool partial = false;
  scratch_.clear();
  if (!nav->CalculatePath(from, to, scratch_, &partial) || scratch_.empty()) return false;
  return !partial && FlatDistance(scratch_.back(), to) < kReachSlack;
}

bool AutoplayBot::VentToward(eng::World& world, Vec3 target) {
  PlayerController* me = PlayerController::instance.Get();
  if (!me) return false;
  const Vec3 here = me->transform().position();
  const double now = world.time().time;
  const std::vector<VentController*> vents = world.FindObjectsOfType<VentController>();
  // Vents from which the target can be walked to.
  auto leadsThere = [&](const VentController* v) { return Reachable(world, v->transform().position(), target); };

  // Standing in a vent that leads elsewhere: stand still a moment, then press.
  for (VentController* v : vents) {
    if (!v->isTriggerPlayer) continue;
    bool otherLeads = false;
    for (const VentController* o : vents) otherLeads = otherLeads || (o != v && leadsThere(o));
    if (!otherLeads) break;
    Stand();
    if (standSince_ < 0) standSince_ = now;
    const eng::Button* button = me->playerButtonController ? me->playerButtonController->button.Get() : nullptr;
    if (now - standSince_ >= kVentSettleSeconds && now >= nextPress_ && hands_.Press(button))
      nextPress_ = now + kPressPeriod;
    return true;
  }
  standSince_ = -1;
  // Walk to the nearest vent within reach whose far side helps.
  const VentController* best = nullptr;
  float bestLength = std::numeric_limits<float>::infinity();
  for (const VentController* v : vents) {
    if (leadsThere(v) || !Reachable(world, here, v->transform().position())) continue;
    const float length = PolylineLength(scratch_);  // the walk there, before the next plan reuses it
    bool otherLeads = false;
    for (const VentController* o : vents) otherLeads = otherLeads || (o != v && leadsThere(o));
    if (!otherLeads) continue;
    if (length < bestLength) {
      bestLength = length;
      best = v;
    }
  }
  if (!best) return false;
  WalkTo(world, best->transform().position(), 0.15f);
  return true;
}

void AutoplayBot::PlayMiniGame(eng::World& world) {
  MiniGameManager* manager = MiniGameManager::instance.Get();
  PlayerMiniGame* me = PlayerMiniGame::instance.Get();
  if (!manager || !me) return;
  fruitsSeen_ = manager->numberFruits;
  if (manager->gameState == MiniGameManager::GameState::END) {
    Stand();  // the reward panel is a screen of its own
    return;
  }
  // Slide under the fruit that will arrive first.
  const Vec3 p = me->transform().position();
  const eng::GameObject* best = nullptr;
  float bestDz = std::numeric_limits<float>::infinity();
  for (const eng::GameObject* fruit : world.FindGameObjectsWithTag("Fruit")) {
    const float dz = fruit->transform().position().z - p.z;
    if (dz < -0.3f || dz >= bestDz) continue;
    bestDz = dz;
    best = fruit;
  }
  float h = 0.3f;  // any first move starts the game
  if (best) h = std::clamp((best->transform().position().x - me->startX()) / 1.35f, -1.0f, 1.0f);
  if (h == 0) h = 0.001f;
  input_.SetJoystickAxes(h, 0);
}

}  // namespace game
