#pragma once
// The puzzle board of one word set: builds it when the scene starts, then every frame compares
// the assembled text with the words, solves a match, and hands over at the end of the word set
// or of the level.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class WordLengthTiles;
class LetterTiles;
class HintSeries;
class LevelCompleteSound;
class BoardWindows;
class LetterFlights;
namespace platform {
class Confetti;
}

class BoardController : public platform::Component {
 public:
  // Replaces a solved word in the word list: lower-case, so the upper-case assembled text never
  // matches it again, and the list keeps its length and word indexes.
  static constexpr const char* kSolvedMarker = "ррбрр";
  static constexpr int kWordSets = 5;
  // The solve's clip and coins are seen before a due interstitial covers the board.
  static constexpr double kInterstitialDelay = 0.8;

  int solvedCount = 0;  // words of this word set solved so far, as the progress line shows
  // The other components of the board object, found when the board starts.
  HintSeries* hints = nullptr;                       // polled for payments, told of solves
  LevelCompleteSound* levelCompleteSound = nullptr;  // played when the level is done
  LetterTiles* letterTiles = nullptr;                // the words, the letter tiles, the selection
  WordLengthTiles* wordLengthTiles = nullptr;        // one tile per word, and the hinted word
  BoardWindows* windows = nullptr;                   // rules, victory, rating, thanks
  SaveRecord save;  // loaded before every change, written right after it
  // Every tile of the board, letter tiles (words, then decoys) before the word-length tiles,
  // in the order they were made; the hints rely on that order.
  std::vector<platform::GameObject*> tiles;
  // The colour of the selection (an index of GameTables::tileColors), drawn anew for every
  // board and after every solved word; outlives the scene.
  static inline int colorIndex = 0;
  // Filled by the scene.
  platform::GameObject* inputBlocker = nullptr;  // covers the board once the word set is done
  platform::Image* photo = nullptr;              // shows the word set's photo, whole
  platform::Image* photoBackdrop = nullptr;      // the same photo, dimmed, fills the frame
  platform::Text* progressText = nullptr;        // word sets of the level and words solved
  platform::Text* levelTitle = nullptr;          // the level's caption
  platform::Text* coinsText = nullptr;           // the coin count
  platform::GameObject* pleaseWait = nullptr;    // shown while the next word set loads
  platform::GameObject* letterGrid = nullptr;    // the parent of the letter tiles
  // Shown instead of the board when the word set's list is missing or has no letters, with the
  // way back to the level selection.
  platform::GameObject* noWordsPanel = nullptr;
  // Optional: thrown when a word set or the level is done.
  platform::Confetti* confetti = nullptr;
  // Optional: carries a solved word's letters from its tiles into its slot.
  LetterFlights* letterFlights = nullptr;

  void Start() override;
  // Shows a payment's new coin count, thanks for a purchase, and solves a word the selection
  // spells.
  void Update() override;

  void ShowProgress();  // word sets of the level done, and words of this one solved
  void BuildBoard();    // the tiles of the word set in play, without the words already solved
  void ShowPhoto();     // the word set's photo
  void ShuffleTiles();  // puts the letter tiles in a random order
  void PlayTileIntro();
  void ShowInterstitialIfDue();
  platform::Routine ShowInterstitialAfterSolve();
  platform::Routine DropRemainingTiles();  // a second after the last word: the decoys go
  platform::Routine LoadNextWordSet();     // two seconds after the last word

  // Whether the selection can no longer become a word: it is as long as the longest open word
  // (or longer) and spells none. Shorter selections give nothing away.
  bool SelectionCannotBeAWord() const;

  // Whether the interstitial is due after `solved` words of a word set of `words` words.
  static bool InterstitialDue(int words, int solved);
  // True once BuildBoard has built a board (false when the word list could not be used).
  bool built() const { return built_; }

 private:
  // Records the word whose text the selection matched, pays for it, retires the tiles the
  // player pressed and clears the selection.
  void SolveWord(int word);
  void TakeOverPressedTiles(int word);
  // Sends the letters of the word's tiles flying to its slot; false when none flies.
  bool FlyLettersToSlot(int word);
  // After a solve: ends the word set (`wordSet` 0..3: the next one loads) or the level (4).
  void CheckWordSetComplete(int wordSet);
  // Words of the list that the record holds as solved; entries that are not word indexes of
  // this list, and repeats, are ignored.
  int SolvedWordCount() const;
  bool built_ = false;
  bool wired_ = false;        // every reference above is there (checked at start)
  bool wordSetDone_ = false;  // the last word is solved: the board stays covered
  platform::Wiring wiring_;
};
