#include "Config/InGameSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

InGameSettings InGameSettings::Load() {
  const auto text = eng::Resources::LoadText(kResourcePath);
  return text ? FromText(*text) : InGameSettings{};
}

InGameSettings InGameSettings::FromText(std::string_view text) {
  InGameSettings settings;
  if (!eng::json::Deserialize(text, settings)) return InGameSettings{};
  return settings;
}

std::string InGameSettings::ToString() const { return eng::json::Serialize(*this); }
