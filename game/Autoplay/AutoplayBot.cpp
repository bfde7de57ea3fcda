#include "Autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Config/GameConfig.h"
#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "MainGame/DoorController.h"
#include "MiniGame/MiniGameManager.h"
#include "MiniGame/PlayerMiniGame.h"
#include "Models/PlayerData.h"
#include "Task/TaskManager.h"
#include "UI/TopPrize/ChestControl.h"
#include "Task/TaskObjectControl.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using eng::Vec3;

constexpr double kDecisionPeriod = 0.2;
constexpr double kPressPeriod = 0.35;
constexpr float kSafetyMargin = 1.2f;      // beyond a crewmate's sight, in metres
constexpr float kUrgentSeconds = 9.0f;     // crew time left at which any kill beats none

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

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
  if (!tasks || point < 0 || point >= static_cast<int>(tasks->tasks.size()) || !tasks->tasks[static_cast<std::size_t>(point)])
    return {};
  return tasks->tasks[static_cast<std::size_t>(point)]->transform().position();
}

float TaskDuration(int point) {
  const TaskManager* tasks = TaskManager::instance.Get();
  if (!tasks || point < 0 || point >= static_cast<int>(tasks->tasks.size()) || !tasks->tasks[static_cast<std::size_t>(point)])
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
    : input_(input), options_(options), out_(out), trace_(std::getenv("STOWAWAY_BOT_TRACE") != nullptr) {}

void AutoplayBot::Update(eng::World& world) {
  if (finished_) return;
  if (world.activeSceneName() != scene_) OnSceneChanged(world, world.activeSceneName());
  if (scene_.rfind("Level_", 0) == 0) {
    PlayLevel(world);
  } else if (scene_ == "MiniGame") {
    PlayMiniGame(world);
  } else if (scene_ == "EjectScene" || scene_ == "ReportScene") {
    PressNamed(world, {"Retry"});
  }
}

void AutoplayBot::OnSceneChanged(eng::World& world, const std::string& scene) {
  const double now = world.time().time;
  if (inLevel_ && !stats_.reported) {
    if (scene == "EjectScene") FinishLevel(world, "lost: a crewmate found a body", false);
    if (scene == "ReportScene") FinishLevel(world, "lost: the crew finished its tasks", false);
  }
  if (scene_ == "MiniGame") {
    const int fruits = fruitsSeen_;
    out_ << "MiniGame: slashed " << fruits << " fruits, money " << GameConfig::playerData().money << "\n";
    out_.flush();
  }
  scene_ = scene;
  sceneStart_ = now;
  inLevel_ = scene.rfind("Level_", 0) == 0;
  target_.Reset();
  cleaning_.Reset();
  path_.clear();
  pathTime_ = -1;
  wasKilling_ = wasVenting_ = false;
  fruitsSeen_ = 0;
  segments_.clear();
  input_.SetJoystickAxes(0, 0);
  if (inLevel_) {
    stats_ = {};
    stats_.level = std::atoi(scene.c_str() + 6);
    stats_.startTime = now;
  }
}

void AutoplayBot::FinishLevel(eng::World& world, const std::string& outcome, bool won) {
  stats_.reported = true;
  char line[256];
  std::snprintf(line, sizeof line, "level %d: %s after %.1f s, crewmates %d, kills %d, vent trips %d, cleans %d",
                stats_.level, outcome.c_str(), world.time().time - stats_.startTime, stats_.crewmates, stats_.kills,
                stats_.ventTrips, stats_.cleans);
  out_ << line << "\n";
  out_.flush();
  if (won) {
    ++levelsWon_;
  } else {
    ++losses_;
  }
  ++levelsPlayed_;
  const int span = options_.lastLevel - options_.firstLevel + 1;
  // Losses are retried; a level that keeps failing ends the run.
  if ((won && stats_.level == options_.lastLevel) || levelsPlayed_ >= span * 3) {
    finished_ = true;
    Stand();
    world.Quit();
  }
}

bool AutoplayBot::PressButton(const eng::Button* button) {
  if (!Active(button) || !button->IsInteractable()) return false;
  const auto* rect = button->GetComponent<eng::RectTransform>();
  if (!rect) return false;
  input_.InjectClick(rect->ScreenCenter());
  return true;
}

bool AutoplayBot::PressNamed(eng::World& world, const std::vector<std::string>& names) {
  const double now = world.time().time;
  if (now < nextPress_) return false;
  for (const std::string& name : names) {
    for (eng::Button* b : world.FindObjectsOfType<eng::Button>()) {
      if (b->gameObject().name() != name || !PressButton(b)) continue;
      nextPress_ = now + kPressPeriod;
      return true;
    }
  }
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
      if (Corners(nav, route.back(), next, scratch_)) route.insert(route.end(), scratch_.begin(), scratch_.end());
      else route.push_back(next);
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
      if (static_cast<int>(i) < npc->nextTask()) done += d;
      else work += d;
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

void AutoplayBot::PlayLevel(eng::World& world) {
  GameManager* gm = GameManager::instance.Get();
  PlayerController* me = PlayerController::instance.Get();
  if (!gm || !me) {
    // A level file that cannot be played shows its error screen: play on.
    if (!stats_.reported && world.time().time - sceneStart_ > 0.3 && PressNamed(world, {"PlayOn"})) {
      stats_.reported = true;
      out_ << "level " << stats_.level << ": cannot be played, played on\n";
      out_.flush();
    }
    return;
  }
  const double now = world.time().time;
  if (stats_.crewmates == 0 && CrewMateManager::instance) stats_.crewmates = CrewMateManager::instance->totalCrewmate;

  // Count what happened since the last frame.
  if (me->movingToOtherVent && !wasVenting_) ++stats_.ventTrips;
  wasVenting_ = me->movingToOtherVent;
  int kills = 0, cleans = 0;
  bool reportPossible = true;
  for (NpcController* npc : Crew(world)) {
    kills += npc->isDead;
    cleans += npc->isCleaned;
    if (npc->isDead && !npc->tasksEnded) reportPossible = false;
  }
  stats_.kills = kills;
  stats_.cleans = cleans;

  if (gm->currentState == GameManager::GameState::wait) {
    // The daily reward or lucky spin screen (or the popup of an item won
    // there): take what is offered and go back to the start screen.
    if (now - sceneStart_ > 0.3 && PressNamed(world, {"Claim", "back"})) return;
    // The start screen (or an unlock popup): touch the middle of the screen.
    if (now >= nextPress_ && now - sceneStart_ > 0.3) {
      input_.InjectClick({eng::Screen::kWidth * 0.5f, eng::Screen::kHeight * 0.5f});
      nextPress_ = now + kPressPeriod;
    }
    return;
  }
  if (gm->currentState == GameManager::GameState::end) {
    Stand();
    if (!stats_.reported && CrewMateManager::instance && CrewMateManager::instance->totalCrewmate <= 0)
      FinishLevel(world, "won", true);
    AnswerScreens(world);
    return;
  }

  // In play.
  if (me->killing || me->movingToOtherVent || me->killedAllCrewmate()) {
    Stand();
    return;
  }
  if (cleaning_) {
    if (cleaning_->isCleaned || now > cleanUntil_) {
      cleaning_.Reset();
    } else {
      Stand();  // any stick input would cancel the clean
      return;
    }
  }
  const bool canClean = GameConfig::playerData().unlockedSkillClear;
  if (canClean) {
    // Bodies first: a cleaned body can never be found.
    for (NpcController* npc : Crew(world)) {
      if (!npc->isDead || npc->isCleaned) continue;
      const Vec3 body = npc->dead ? npc->dead->transform().position() : npc->transform().position();
      if (FlatDistance(me->transform().position(), body) < 1.6f && npc->playerButtonController &&
          npc->playerButtonController->button) {
        Stand();
        if (now >= nextPress_ && PressButton(npc->playerButtonController->button.Get())) {
          nextPress_ = now + kPressPeriod;
          cleaning_ = eng::Ref<NpcController>(*npc);
          cleanUntil_ = now + me->timeClean + 2.5;
        }
        return;
      }
      WalkTo(world, body, 1.2f);
      return;
    }
  }

  // A shut door in the way (shut by a stray press, or shut from the start):
  // open it with the impostor's own door button.
  if (me->playerButtonController && me->playerButtonController->button && now >= nextPress_) {
    for (DoorController* door : world.FindObjectsOfType<DoorController>()) {
      if (door->isOpen() || !door->canOpen ||
          FlatDistance(door->transform().position(), me->transform().position()) > 2.2f)
        continue;
      if (PressButton(me->playerButtonController->button.Get())) nextPress_ = now + 1.0;
      break;
    }
  }

  // Route planning is the expensive part: think a few times a second.
  if (now >= nextDecision_ || !target_) {
    float danger = 0;
    NpcController* choice = ChooseTarget(world, danger);
    target_ = choice ? eng::Ref<NpcController>(*choice) : nullptr;
    targetDanger_ = choice ? danger : 0;
    urgent_ = reportPossible && RemainingCrewTime(world) < kUrgentSeconds;
    nextDecision_ = now + kDecisionPeriod;
  }
  if (!target_) {
    Stand();
    return;
  }
  NpcController& t = *target_;
  const float sight = t.radar ? t.radar->radius() : 4.0f;
  const float danger = targetDanger_;
  const bool urgent = urgent_;
  if (trace_ && now >= nextTrace_) {
    nextTrace_ = now + 2;
    const eng::Vec2 axes = input_.joystickAxes().value_or(eng::Vec2{});
    std::fprintf(stderr, "bot: t=%.1f target %s danger %.1f urgent %d stick (%.2f, %.2f) me (%.1f, %.1f) it (%.1f, %.1f)\n",
                 now - stats_.startTime, t.gameObject().name().c_str(), danger, urgent, axes.x, axes.y,
                 me->transform().position().x, me->transform().position().z, t.transform().position().x,
                 t.transform().position().z);
    for (NpcController* npc : Crew(world))
      std::fprintf(stderr, "  %s at (%.1f, %.1f) dead %d ended %d next %d/%zu\n", npc->gameObject().name().c_str(),
                   npc->transform().position().x, npc->transform().position().z, npc->isDead, npc->tasksEnded,
                   npc->nextTask(), npc->destinationIndex.size());
  }
  const bool safe = danger > sight + kSafetyMargin;
  const eng::Button* killButton = t.playerButtonController ? t.playerButtonController->button.Get() : nullptr;
  if (killButton && Active(killButton) && (safe || urgent)) {
    Stand();
    if (now >= nextPress_ && PressButton(killButton)) nextPress_ = now + kPressPeriod;
    return;
  }
  // Shadow the target, close enough to strike the moment it is safe.
  WalkTo(world, t.transform().position(), std::min(me->attackDistance() * 0.6f, 1.2f));
}

void AutoplayBot::AnswerScreens(eng::World& world) {
  const double now = world.time().time;
  if (now < nextPress_) return;
  // Chests first: every key opens one.
  for (ChestControl* chest : world.FindObjectsOfType<ChestControl>()) {
    if (chest->unlocked() || GameConfig::playerData().numberKeys <= 0) continue;
    if (const auto* rect = chest->GetComponent<eng::RectTransform>()) {
      input_.InjectClick(rect->ScreenCenter());
      nextPress_ = now + kPressPeriod;
      return;
    }
  }
  // Then the screens after a win, in the order a player meets them: take the
  // money, keep what was won, decline the rest.
  PressNamed(world, {"ReciveMoneyButton", "ReceiveButton", "UseIt", "Claim", "LaterButton", "NoThanks", "LoseIt", "Close"});
}

void AutoplayBot::PlayMiniGame(eng::World& world) {
  MiniGameManager* manager = MiniGameManager::instance.Get();
  PlayerMiniGame* me = PlayerMiniGame::instance.Get();
  if (!manager || !me) return;
  fruitsSeen_ = manager->numberFruits;
  if (manager->gameState == MiniGameManager::GameState::END) {
    input_.SetJoystickAxes(0, 0);
    AnswerScreens(world);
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
