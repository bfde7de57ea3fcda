// stowaway-nav: bakes every level's navigation mesh into the content beside
// the level ("Levels/Level_{n}.nav"), built exactly as a level load builds
// it, so the game reads the mesh instead of building it. Run it after
// editing a level (`cmake --build build/rel --target nav-bake`); a level
// whose baked mesh no longer fits is built at load, and the tests say so.
// With --check it writes nothing and fails, naming each level whose baked
// file is missing or differs from what it would write.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "engine/core/Resources.h"

namespace {

constexpr const char* kUsage = "usage: stowaway-nav [--content DIR] [--check]\n";

bool WriteWhole(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else {
      std::cerr << "stowaway-nav: unknown argument " << a << "\n" << kUsage;
      return 2;
    }
  }
  // By default the sources' content, where the baked files are kept.
  if (content.empty()) content = STOWAWAY_SOURCE_CONTENT;
  eng::Resources::SetRoot(content);

  int levels = 0, failed = 0;
  for (int n = 1;; ++n) {
    const auto text = eng::Resources::LoadText(game::LevelFile(n));
    if (!text) break;
    ++levels;
    const std::string name = game::BakedNavFile(n);
    std::string error;
    const auto baked = game::BakeLevelNav(*text, &error);
    if (!baked) {
      std::cerr << "stowaway-nav: level " << n << ": " << error << "\n";
      ++failed;
      continue;
    }
    const std::string path = content + "/" + name;
    if (check) {
      std::ifstream in(path, std::ios::binary);
      const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (kept != *baked) {
        std::cerr << "stowaway-nav: " << path << " is " << (in ? "stale" : "missing") << "\n";
        ++failed;
      }
    } else if (!WriteWhole(path, *baked)) {
      std::cerr << "stowaway-nav: cannot write " << path << "\n";
      ++failed;
    }
  }
  if (levels == 0) {
    std::cerr << "stowaway-nav: no levels under " << content << "\n";
    return 1;
  }
  if (!check && failed == 0) std::cout << "stowaway-nav: baked " << levels << " levels' meshes\n";
  return failed == 0 ? 0 : 1;
}
