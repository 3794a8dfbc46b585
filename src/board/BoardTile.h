#pragma once
// The record every tile of the board carries, letter tiles and word-length tiles alike: its
// images, its label, its word index and the names of its clips.
#include <string>
#include <vector>

#include "localisation/GameTables.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class BoardTile : public platform::Component {
 public:
  // The word index of decoy tiles: no word index reaches it.
  static constexpr int kDecoy = 2019;

  platform::GameObject* root = nullptr;
  platform::Image* background = nullptr;
  platform::Image* border = nullptr;
  bool selected = false;
  int wordIndex = -1;
  platform::Text* label = nullptr;
  std::string kind;
  // 0: start and hint highlight, 1: the word is solved, 2: shuffle.
  std::vector<std::string> clips;

  // Bound to the end of a tile's clip in the scene.
  void HideAfterClip();

  // Plays animListName[entry] on the tile; a template without that entry plays nothing.
  void PlayClip(size_t entry) const;
};

// The tables' colours as the screen draws them.
inline platform::Color TileColor(const GameTables::Colour& c) {
  return {c.r, c.g, c.b, c.a};
}
