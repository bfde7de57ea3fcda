#pragma once
// An unlockable skill of the impostor ("clear" lets it clean bodies).
#include <string>

class SkillData {
 public:
  std::string id;
  std::string name;
  std::string description;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("description", description);
  }
};
