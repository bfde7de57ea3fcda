// What a player's device pays for a frame: level 30 (the heaviest shipped
// level) drawn by the software renderer at 720 x 1280, on its start screen
// and in play (the player standing or walking), beside the frame of an empty SDL program that clears the
// screen and draws one text. Measured side by side in one run, so the ratio
// holds on any machine.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "LevelGame.h"
#include "engine/render/Fonts.h"

namespace {

// The floor any frame pays: clear the screen and copy one text that was
// rasterised once.
void BM_EmptySdlFrame(benchmark::State& state) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, eng::Screen::kWidth, eng::Screen::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
    state.SkipWithError("no software renderer or no font library");
    return;
  }
  TTF_Font* font = TTF_OpenFont(eng::Fonts::FilePath(false).c_str(), 44);
  SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "Level 30", SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) {
    state.SkipWithError("no font");
    return;
  }
  const SDL_Rect at{30, 30, text->w, text->h};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 12, 14, 26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_EmptySdlFrame)->Unit(benchmark::kMillisecond);

void Counters(benchmark::State& state, eng::RenderSystem& render, std::uint64_t frames0, std::uint64_t tris0,
              std::uint64_t kept0, std::uint64_t parts0) {
  const double frames = static_cast<double>(render.framesDrawn() - frames0);
  if (frames <= 0) return;
  state.counters["triangles/frame"] = static_cast<double>(render.painter().trianglesDrawn() - tris0) / frames;
  // The share of frames left as they were (nothing on screen changed).
  state.counters["kept/frame"] = static_cast<double>(render.painter().framesKept() - kept0) / frames;
  // The share drawn again only where they changed.
  state.counters["parts/frame"] = static_cast<double>(render.painter().framesDrawnInParts() - parts0) / frames;
}

void StartScreen(benchmark::State& state, bool keep) {
  bench::LevelGame g(30, {.drawn = true});
  if (!g.target) {
    state.SkipWithError("no software renderer");
    return;
  }
  g.render.keepUnchangedFrames = keep;
  g.ToSettledStartScreen();
  const auto frames0 = g.render.framesDrawn();
  const auto tris0 = g.render.painter().trianglesDrawn();
  const auto kept0 = g.render.painter().framesKept();
  const auto parts0 = g.render.painter().framesDrawnInParts();
  for (auto _ : state) g.Frame();
  Counters(state, g.render, frames0, tris0, kept0, parts0);
}

// The still start screen, as a player sees it: an unchanged frame is left as it is.
void BM_RenderedFrameLevel30Start(benchmark::State& state) { StartScreen(state, true); }
BENCHMARK(BM_RenderedFrameLevel30Start)->Unit(benchmark::kMillisecond);

// The same screen drawn every frame: what a frame of it costs when anything on it changes.
void BM_RenderedFrameLevel30StartDrawn(benchmark::State& state) { StartScreen(state, false); }
BENCHMARK(BM_RenderedFrameLevel30StartDrawn)->Unit(benchmark::kMillisecond);

enum class Player { Still, Walking };

void Play(benchmark::State& state, bool keep, Player player) {
  bench::LevelGame g(30, {.drawn = true});
  if (!g.target) {
    state.SkipWithError("no software renderer");
    return;
  }
  g.render.keepUnchangedFrames = keep;
  g.ToPlay(/*settled=*/true);
  const auto frames0 = g.render.framesDrawn();
  const auto tris0 = g.render.painter().trianglesDrawn();
  const auto kept0 = g.render.painter().framesKept();
  const auto parts0 = g.render.painter().framesDrawnInParts();
  int frame = 0;
  for (auto _ : state) {
    if (player == Player::Walking) {
      // Round and round, a turn every four seconds, so walls do not stop the
      // walk for long: the camera follows the impostor.
      const float turn = 6.2831853f * static_cast<float>(frame++ % 240) / 240.0f;
      g.input->SetJoystickAxes(std::cos(turn), std::sin(turn));
    }
    g.PlayFrame(state);
  }
  Counters(state, g.render, frames0, tris0, kept0, parts0);
}

// The crew walking and working while the player stands still.
void BM_RenderedFrameLevel30Play(benchmark::State& state) { Play(state, true, Player::Still); }
BENCHMARK(BM_RenderedFrameLevel30Play)->Unit(benchmark::kMillisecond);

// The same frames drawn whole: what a frame of play costs when everything on it changes.
void BM_RenderedFrameLevel30PlayDrawn(benchmark::State& state) { Play(state, false, Player::Still); }
BENCHMARK(BM_RenderedFrameLevel30PlayDrawn)->Unit(benchmark::kMillisecond);

// The player walking the impostor about: the camera moves with it, so the
// whole screen changes nearly every frame.
void BM_RenderedFrameLevel30Walk(benchmark::State& state) { Play(state, true, Player::Walking); }
BENCHMARK(BM_RenderedFrameLevel30Walk)->Unit(benchmark::kMillisecond);

void BM_RenderedFrameLevel30WalkDrawn(benchmark::State& state) { Play(state, false, Player::Walking); }
BENCHMARK(BM_RenderedFrameLevel30WalkDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
