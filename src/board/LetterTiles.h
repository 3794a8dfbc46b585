#pragma once
// Cuts the word set's words into letter tiles of one or two letters, adds the decoys remembered
// for the word set, and keeps the player's selection and the text it assembles.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"

class BoardController;
class BoardTile;
namespace platform {
class Button;
}

class LetterTiles : public platform::Component {
 public:
  BoardController* board = nullptr;         // collects every tile made, found at start
  platform::GameObject* grid = nullptr;     // the letter tiles are made under it
  platform::Prefab tileTemplate;            // a letter tile, standard size
  platform::Prefab bigTileTemplate;         // the same, big; replaces the standard one when chosen
  platform::Text* assembledText = nullptr;  // shows the selection joined
  // The pill that holds the assembled text: it shakes when the selection cannot become a word.
  platform::GameObject* field = nullptr;
  // Optional: clears the selection when tapped; on only while there is a selection.
  platform::Button* clearButton = nullptr;
  static constexpr const char* kWrongWordClip = "WrongWord";
  static constexpr double kWrongWordSeconds = 0.4;  // the shake, before the selection clears
  // The upper-case slices of the selected tiles, in the order they were pressed.
  std::vector<std::string> selection;
  // The word set's words; a solved word is replaced by BoardController::kSolvedMarker, so that
  // every word keeps its index.
  std::vector<std::string> words;
  // Every slice cut from the words, in cutting order: the pool the decoys are drawn from.
  std::vector<std::string> slicePool;
  int totalLetters = 0;  // letters of all words together; more than 25 cuts them in pairs
  // Whether ReadWordList found the word list and a letter in it. Without both no board is
  // built: decoys cannot be drawn from an empty pool and there would be nothing to solve.
  bool wordListUsable = false;
  // The resource ReadWordList read, for the log.
  std::string wordListPath;

  void Start() override;
  void Update() override;  // the clear button follows the selection
  // Every reference the scene fills is there (checked at start).
  bool wired() const { return wired_; }

  // Reads the word list of the word set in play.
  void ReadWordList();
  // Reads the words and makes their tiles, then the decoys.
  void CreateTiles();
  // Cuts `word` into slices of one letter (`singleLetters`) or two, and makes a tile for each,
  // carrying `wordIndex`.
  std::vector<std::string> CutWord(const std::string& word, int wordIndex, bool singleLetters);
  // The decoys saved for the word set, or, the first time, a new draw from the pool: how many is
  // itself drawn from `decoyCounts`. A new draw is saved.
  void AddDecoys(const std::vector<int>& decoyCounts);
  // One letter tile showing `slice`, carrying `wordIndex` (BoardTile::kDecoy for decoys).
  void AddTile(int wordIndex, const std::string& slice);
  std::string AssembleText();

  // The press handler of a letter tile: selects it or takes it back out of the selection.
  void PressTile(BoardTile* tile);
  // Takes every tile out of the selection (a tap on the assembled text does it).
  void ClearSelection();
  // The selection cannot become a word: it shakes, the error sounds, then it clears. A press
  // meanwhile clears it at once and counts as the first press of a new selection.
  void RejectSelection();
  bool rejecting() const { return rejecting_; }

 private:
  platform::Routine ClearAfterShake(int rejection);
  bool rejecting_ = false;
  int rejections_ = 0;  // counts the shakes, so a late routine knows it is outdated
  bool wired_ = false;
  platform::Wiring wiring_;
};
