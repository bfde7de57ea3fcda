// A tinted picture drawn as a copy is copied from a copy made in its colour;
// it must show what SDL's own tinted copy of the picture shows, and follow
// the picture's colour and pixels when either changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace eng;

namespace {

struct TintedCopyFixture : ::testing::Test {
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  std::unique_ptr<SoftwareTarget> reference = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  RenderSystem render{target ? target->renderer() : nullptr};
  World world;
  Image* picture = nullptr;

  void SetUp() override {
    ASSERT_TRUE(target && reference);
    world.AddSystem(render);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.AddComponent<Camera>().backgroundColor = Color::Rgb(30, 40, 50);
    Canvas& canvas = ui::CreateCanvas(world, "Overlay", 1);
    picture = &ui::CreateImage(world, "Picture", canvas.transform());
    picture->GetComponent<RectTransform>()->Stretch();
    picture->copyWhenUpright = true;
  }
  void TearDown() override { world.RemoveSystem(render); }

  static Sprite Stripes(int red) {
    return Sprites::Register("test/tinted-stripes", 8, 8, [red](int x, int y) {
      return (x + y) % 3 == 0 ? Color(static_cast<float>(red) / 255.0f, 0.9f, 0.4f, 1.0f)
                              : Color(1.0f, 1.0f, 1.0f, static_cast<float>(x) / 7.0f);
    });
  }

  // The largest difference of any byte between the game's frame and SDL's
  // own tinted copy of the picture over the same background.
  int Difference(const std::uint8_t (&tint)[4]) {
    world.BeginFrame(1.0f / 60);
    render.Render(world);
    world.EndOfFrame();
    SDL_Renderer* r = reference->renderer();
    TextureCache textures(r);
    SDL_SetRenderDrawColor(r, 30, 40, 50, 255);
    SDL_RenderClear(r);
    SDL_Texture* t = textures.Get(picture->sprite);
    SDL_SetTextureColorMod(t, tint[0], tint[1], tint[2]);
    SDL_SetTextureAlphaMod(t, tint[3]);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    PixelImage drawn, expected;
    EXPECT_TRUE(target->Read(drawn));
    EXPECT_TRUE(reference->Read(expected));
    EXPECT_EQ(drawn.rgba.size(), expected.rgba.size());
    int worst = 0;
    for (std::size_t i = 0; i < drawn.rgba.size() && i < expected.rgba.size(); ++i)
      worst = std::max(worst, std::abs(drawn.rgba[i] - expected.rgba[i]));
    return worst;
  }
};

// SDL blends a plain copy and a tinted one with sums rounded differently:
// a few levels apart at most.
constexpr int kRounding = 3;

TEST_F(TintedCopyFixture, ShowsWhatTheTintedCopyShowsThroughChanges) {
  picture->sprite = Stripes(40);
  struct Step {
    const char* what;
    Color color;
    std::uint8_t tint[4];
    int red;  // the picture's pixels, registered again when they change
  };
  const Step steps[] = {
      {"a first colour", Color::Rgb(200, 60, 90), {200, 60, 90, 255}, 40},
      {"the same again", Color::Rgb(200, 60, 90), {200, 60, 90, 255}, 40},
      {"another colour", Color::Rgb(20, 220, 120), {20, 220, 120, 255}, 40},
      {"translucent", Color(1, 0.5f, 0, 0.5f), {255, 128, 0, 128}, 40},
      {"the picture painted anew", Color(1, 0.5f, 0, 0.5f), {255, 128, 0, 128}, 250},
      {"back to the first colour, new pixels", Color::Rgb(200, 60, 90), {200, 60, 90, 255}, 250},
      {"untinted", Color(1, 1, 1, 1), {255, 255, 255, 255}, 250},
  };
  int red = 40;
  for (const Step& s : steps) {
    if (s.red != red) picture->sprite = Stripes(red = s.red);
    picture->color = s.color;
    EXPECT_LE(Difference(s.tint), kRounding) << s.what;
  }
}

// More colours than the copies kept: each still shows its own colour.
TEST_F(TintedCopyFixture, ManyColoursEachShowTheirOwn) {
  picture->sprite = Stripes(40);
  for (int k = 0; k < 60; ++k) {
    const auto v = static_cast<std::uint8_t>(k * 4);
    picture->color = Color::Rgb(v, 255 - v, 100);
    const std::uint8_t tint[4] = {v, static_cast<std::uint8_t>(255 - v), 100, 255};
    EXPECT_LE(Difference(tint), kRounding) << "colour " << k;
  }
  picture->color = Color::Rgb(0, 255, 100);
  EXPECT_LE(Difference({0, 255, 100, 255}), kRounding) << "an early colour again";
}

}  // namespace
