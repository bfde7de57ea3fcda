#pragma once
// The two loss scenes: "EjectScene" (a body was found) and "ReportScene"
// (the crew finished its tasks).
namespace eng {
class World;
}

namespace game {
void BuildEjectScene(eng::World& world);
void BuildReportScene(eng::World& world);
}  // namespace game
