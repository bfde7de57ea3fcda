#pragma once
// Templates the map tools clone besides the rooms (which are content files
// under "Map/"): the task point "Map/Task Point".
namespace eng {
class World;
}

void RegisterMapTemplates(eng::World& world);
