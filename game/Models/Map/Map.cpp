/*
 * Hands the whole map, rooms included, to the engine's JSON serializer.
 */
#include "Models/Map/Map.h"

#include "engine/core/Json.h"

std::string Map::ToString() const { return eng::json::Serialize(*this); }
