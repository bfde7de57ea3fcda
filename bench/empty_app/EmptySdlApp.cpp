// The smallest windowed SDL program that does what the game's first frame
// does: a window, a renderer, one text, one presented frame. The cold-start
// benchmark holds the game's start against it.
#include <SDL.h>
#include <SDL_ttf.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 44);
  SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "Level 1", SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
  }
  SDL_SetRenderDrawColor(renderer, 12, 14, 26, 255);
  SDL_RenderClear(renderer);
  if (texture) {
    const SDL_Rect at{30, 30, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
  }
  SDL_RenderPresent(renderer);
  if (texture) SDL_DestroyTexture(texture);
  if (text) SDL_FreeSurface(text);
  if (font) TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
