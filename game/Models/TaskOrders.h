#pragma once
// One crewmate's schedule: task point numbers in the order it works them.
#include <vector>

class TaskOrders {
 public:
  std::vector<int> taskOrders;  // may repeat; empty for a crewmate without tasks

  template <class V>
  void Fields(V& v) {
    v("taskOrders", taskOrders);
  }
};
