/*
 * Hands one placed room to the engine's JSON serializer as text.
 */
#include "Models/Map/Room.h"

#include "engine/core/Json.h"

std::string Room::ToString() const { return eng::json::Serialize(*this); }
