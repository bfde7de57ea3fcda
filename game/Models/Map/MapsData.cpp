/*
 * Converts the list of maps to JSON text and back; a failed parse returns nothing partial.
 */
#include "Models/Map/MapsData.h"

#include "engine/core/Json.h"

std::string MapsData::ToString() const { return eng::json::Serialize(*this); }

std::optional<MapsData> MapsData::FromText(std::string_view text) {
  MapsData data;
  if (!eng::json::Deserialize(text, data)) return std::nullopt;
  return data;
}
