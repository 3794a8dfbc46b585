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

  platform::GameObject* root = nullptr;   // the tile's object, hidden by HideAfterClip
  platform::Image* background = nullptr;  // takes the selection colour while selected
  platform::Image* border = nullptr;      // grey, or the hint colour while a hint shows it
  bool selected = false;                  // a letter tile that is part of the selection
  int wordIndex = -1;                     // the word the tile belongs to, or kDecoy
  platform::Text* label = nullptr;        // the slice's letters, or the word's length
  std::string kind;                       // "text" for a letter tile, "image" for a word length
  // 0: start and hint highlight, 1: the word is solved, 2: shuffle.
  std::vector<std::string> clips;

  // Bound to the end of a tile's clip in the scene.
  void HideAfterClip();

  // Plays clips[entry] on the tile; a template without that entry plays nothing.
  void PlayClip(size_t entry) const;
};

// The tables' colours as the screen draws them.
inline platform::Color TileColor(const GameTables::Colour& c) {
  return {c.r, c.g, c.b, c.a};
}
