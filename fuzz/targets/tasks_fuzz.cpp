// The level task schedules.
#include "FuzzSupport.h"
#include "Models/TaskData.h"
#include "Models/TasksData.h"

// Parses the input as schedules and stops if that fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  auto schedules = TasksData::FromText(fuzz::Text(data, size));
  if (!schedules) return 0;
  // Starts below the first index and ends one past the last, so GetLevel must answer null there.
  for (int level = -1; level <= static_cast<int>(schedules->levels.size()); ++level)
    if (const TaskData* t = schedules->GetLevel(level)) {
      (void)t->TotalTaskTime();
      (void)t->ToString();
    }
  return 0;
}
