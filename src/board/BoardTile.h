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

  // How the tile shows its state, told apart by more than colour: an untouched tile is white
  // with a thin outline; a selected one takes the selection colour and a heavy dark frame; a
  // tile a hint marks gets the hint colour's outline and a round badge in its corner; a tile of
  // a solved word lies flat, without shadow or outline; a solved word's slot (its length tile)
  // carries a green badge with a check mark.
  // On a coloured fill the label takes black or white, whichever reads on it.
  platform::Color freeOutline{0.83f, 0.83f, 0.83f, 1};    // the scene's outline of untouched tiles
  platform::Color selectedFrame{0.12f, 0.16f, 0.27f, 1};  // the heavy frame of a selected tile
  platform::Color solvedFill{0.12f, 0.49f, 0.29f, 1};     // the solved word's badge
  static constexpr float kFreeOutline = 6;
  static constexpr float kHintOutline = 9;
  static constexpr float kSelectedOutline = 13;

  // Selects the tile with the selection colour `fill`, or takes it back to white.
  void ShowSelected(bool on, platform::Color fill = platform::Color::White());
  // Marks the tile for a hint with the hint colour `outline`, or takes the mark away.
  void ShowHinted(bool on, platform::Color outline = platform::Color::White());
  // The tile's word is solved: a letter tile is used up, a word-length tile shows it solved.
  void ShowSolved();
  bool hinted() const { return hinted_; }
  bool solved() const { return solved_; }
  // The badge in the tile's corner (made on first use), for tests.
  platform::GameObject* mark() const { return mark_; }

  // Bound to the end of a tile's clip in the scene.
  void HideAfterClip();

  // Plays clips[entry] on the tile; a template without that entry plays nothing.
  void PlayClip(size_t entry) const;

 private:
  void Refresh();
  platform::GameObject* Mark();
  platform::Color selectionFill_ = platform::Color::White();
  platform::Color hintOutline_ = platform::Color::White();
  platform::Color labelInk_;  // the label's colour as the template made it, used on white
  bool labelInkKept_ = false;
  bool hinted_ = false;
  bool solved_ = false;
  platform::GameObject* mark_ = nullptr;
};

// The tables' colours as the screen draws them.
inline platform::Color TileColor(const GameTables::Colour& c) {
  return {c.r, c.g, c.b, c.a};
}
