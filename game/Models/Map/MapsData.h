#pragma once
// A file of designed maps, written and read by the map tool. The game itself
// does not read these: levels ship as their own layout files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Map/Map.h"

class MapsData {
 public:
  std::vector<Map> maps;

  std::string ToString() const;
  // Nullopt when the text is not a JSON object.
  static std::optional<MapsData> FromText(std::string_view text);

  template <class V>
  void Fields(V& v) {
    v("maps", maps);
  }
};
