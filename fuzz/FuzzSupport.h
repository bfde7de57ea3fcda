#pragma once
// What every fuzz target shares: a quiet log, a fresh store in memory for each
// input, the shipped content, a pinned clock, and the hub's records put back
// to launch values, so one input never leaks into the next.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"

namespace fuzz {

inline void Launch() {
  eng::Log::SetQuiet(true);
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  eng::DateTime t;
  eng::DateTime::Parse("2024-03-10 12:00:00", t);
  eng::Clock::SetFixed(t);
  eng::Prefs::Install(eng::Store::InMemory());
  eng::Resources::ClearOverrides();
  // The shipped catalog, read from disk once: the targets fuzz the records, not the disk.
  static const std::optional<std::string> catalog = eng::Resources::LoadText("GameData/GameData");
  eng::Resources::Override("GameData/GameData", catalog);
  eng::Random::Seed(7);
  GameConfig::ResetForTests();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
