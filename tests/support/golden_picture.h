#pragma once
// Golden pictures: a frame drawn by the software renderer must match
// tests/data/golden/NAME.png pixel for pixel. With STOWAWAY_REGEN_GOLDEN=1 the
// picture is written there instead and the test skipped, so a new picture is
// only ever made on purpose and looked at before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace testsupport {

// Draws the world's current frame at the game's screen size.
inline bool DrawFrame(eng::World& world, eng::PixelImage& out) {
  auto target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
  auto* render = world.GetSystem<eng::RenderSystem>();
  if (!target || !render) return false;
  render->SetRenderer(target->renderer());
  render->Render(world);
  render->SetRenderer(nullptr);
  return target->Read(out);
}

inline void ExpectGolden(const eng::PixelImage& actual, const std::string& name) {
  const std::string golden = std::string(STOWAWAY_TEST_DATA) + "/golden/" + name + ".png";
  const char* regen = std::getenv("STOWAWAY_REGEN_GOLDEN");
  if (regen && std::string(regen) == "1") {
    ASSERT_TRUE(eng::ImageIO::SavePng(golden, actual));
    GTEST_SKIP() << "wrote " << golden << "; look at it before committing";
  }
  eng::PixelImage expected;
  ASSERT_TRUE(eng::ImageIO::LoadPng(golden, expected))
      << golden << " is missing; make it on purpose with STOWAWAY_REGEN_GOLDEN=1";
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 4 <= actual.rgba.size(); i += 4)
    for (std::size_t k = 0; k < 4; ++k)
      if (actual.rgba[i + k] != expected.rgba[i + k]) {
        ++differing;
        break;
      }
  if (differing) {
    const std::string out = (std::filesystem::path(::testing::TempDir()) / (name + ".actual.png")).string();
    eng::ImageIO::SavePng(out, actual);
    FAIL() << differing << " pixels differ from " << golden << "; this run's picture is " << out;
  }
}

}  // namespace testsupport
