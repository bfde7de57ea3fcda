/*
 * Copies a placed room's fields into a plain Room record, converting both vectors to float arrays.
 */
#include "MainGame/RoomData.h"

#include "Models/Map/JSONEx.h"

Room RoomData::GetRoomModel() const {
  Room room;
  room.id = id;
  room.position = JSONEx::ToFloatArray(position);
  room.rotation = JSONEx::ToFloatArray(rotation);
  room.flip = flip;
  room.linkIndex = linkIndex;
  room.tag = roomTag;
  return room;
}
