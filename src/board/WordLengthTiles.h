#pragma once
// One answer slot per word: a row of squares, one per letter, under the word's letter count.
// A solved word fills its slot; letters bought with hints appear in place in theirs. Pressing a
// slot chooses that word as the target of the next hint and replays a small hint already paid
// for it.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "saved-state/SaveRecord.h"

class LetterTiles;
class HintSeries;
class BoardController;

// The colours of a slot's squares in each state, given by the scene's theme.
struct SlotLook {
  platform::Color empty, emptyEdge;   // a letter still to find
  platform::Color hinted, hintedInk;  // a letter bought with a hint
  platform::Color solved, solvedInk;  // a letter of a solved word
  platform::Color bought;             // a letter just bought flashes in it, then turns `hinted`
};

// How the newly known letters of a slot appear.
enum class SlotEntrance {
  Appear,  // one after another
  Land,    // as the letters flying from the tiles reach them (LetterFlights)
  Bought,  // one after another, flashing: the letters a hint bought
};

class WordLengthTiles : public platform::Component {
 public:
  // The name of the clip a square plays when its letter appears.
  static constexpr const char* kLetterAppears = "SlotLetter";
  static constexpr const char* kLetterLands = "SlotLetterLands";
  static constexpr const char* kLetterBought = "SlotLetterBought";
  BoardController* board = nullptr;     // collects every tile made, found at start
  LetterTiles* letterTiles = nullptr;   // the words whose lengths the tiles show
  platform::GameObject* row = nullptr;  // the word-length tiles are made under it
  platform::Prefab tileTemplate;        // a word-length tile, standard size
  platform::Prefab bigTileTemplate;     // the same, big; replaces the standard one when chosen
  SaveRecord save;                      // read for the small hints already bought
  std::vector<platform::GameObject*> lengthTiles;  // the tiles made, in word order
  HintSeries* hints = nullptr;                     // replays the slices bought for a word
  platform::Prefab squareTemplate;  // one letter square of a slot, with a child "Letter" text
  SlotLook look;
  // The words as the slots spell them (upper case), in word order, kept when a word is solved.
  std::vector<std::string> slotWords;
  // The word of the last pressed word-length tile, -1 when none; outlives the scene.
  static inline int chosenWord = -1;

  void Start() override;
  // Every reference the scene fills is there (checked at start).
  bool wired() const { return wired_; }
  void CreateTiles();
  void AddTile(int word);
  // The press handler of the word-length tile of `word`: makes it the target of the next hint
  // and shows again the slices already bought for it.
  void PressTile(int word, platform::GameObject* tile);

  // How many letters of `word` the record says the player has: all of a solved word or one
  // revealed by the big hint, the slices bought with small hints, or none.
  struct Known {
    int letters = 0;
    bool solved = false;
  };
  Known KnownLetters(int word) const;
  // Shows in the slot of `word` what the record says of it; newly shown letters play their clip
  // one after another when `animate`.
  void ShowSlot(int word, bool animate, SlotEntrance entrance = SlotEntrance::Appear);
  // The letters of `word`'s slot that show a letter (for tests and tools).
  std::string SlotText(int word) const;
  // The count of solved words and of words.
  int SolvedCount() const;

 private:
  bool wired_ = false;
  platform::Wiring wiring_;
  std::vector<int> shownLetters_;  // per word, the letters its slot shows now
};
