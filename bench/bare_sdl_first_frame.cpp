// The floor for start-up: a bare SDL2 program that does the least a first frame of the game
// needs. Headless like the game's timing run (dummy video driver, software renderer on a
// 1080 x 1920 surface), it opens one of the shipped fonts, draws seven lines of text on a
// cleared screen and quits.
// usage: brivolan_bare_sdl_first_frame FONT.ttf
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FONT.ttf\n", argv[0]);
    return 2;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 64);
  if (!renderer || !font) return 1;
  SDL_SetRenderDrawColor(renderer, 29, 43, 83, 255);
  SDL_RenderClear(renderer);
  const char* lines[7] = {"English",   "Français", "Русский", "Español",
                          "Português", "Deutsch",  "Italiano"};
  for (int i = 0; i < 7; ++i) {
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, lines[i], SDL_Color{255, 255, 255, 255});
    if (!text) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect at{120, 300 + 180 * i, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
  }
  SDL_RenderPresent(renderer);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
