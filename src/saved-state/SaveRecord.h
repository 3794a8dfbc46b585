#pragma once
// The whole saved state of the game: progress per language, the word set in play, hints, coins
// and settings. Each component owns its own copy and goes through the save file for every change.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SaveRecord {
  static constexpr int kLanguages = 7;
  using IntSlots = std::array<std::int32_t, kLanguages>;
  using IntLists = std::array<std::vector<std::int32_t>, kLanguages>;
  using TextLists = std::array<std::vector<std::string>, kLanguages>;

  // Every array has one slot per language index (0 English ... 6 Italian); the lists of a slot
  // hold word indexes of the word set in play in that language.
  IntSlots completedLevels{};  // levels finished; the next one is the open level
  IntSlots wordSet{};          // the word set in play of the open level, 0..4
  IntLists smallHintWords;     // words with small hints bought, in the order first bought
  IntLists solvedWords;        // words solved in the word set in play
  IntLists revealedWords;      // words whose every slice a hint has revealed
  IntLists smallHintReach;     // beside smallHintWords: the last slice bought, 0-based
  TextLists decoys;            // the decoy slices drawn for the word set in play, kept for it
  std::int32_t language = -1;  // the interface language chosen, -1 before the first choice
  std::int32_t tileSize = 0;   // 0 standard, 1 big
  std::int32_t coins = 180;    // the player's coins
  bool soundOn = true;         // the sound setting
  bool rated = false;          // the player has pressed the rate button

  // Writes the whole record to the save file; false when it could not be written.
  bool Save();
  // Replaces every field with the saved record. When no record can be read the in-memory values
  // stay as they are (the reason is logged by the reader).
  void Load();
  // Refreshes only `coins` from the file and returns it as decimal text.
  std::string LoadCoinsText();
  // `coins` becomes the saved count plus / minus `amount`; nothing is written.
  void AddCoins(int amount);
  void SpendCoins(int amount);
  // Ends the word set in play of a language (its solved words, hints and decoys go) and saves:
  // FinishWordSet moves on to the next word set of the level, FinishLevel to the first word set
  // of the next level.
  void FinishWordSet(int languageIndex);
  void FinishLevel(int languageIndex);

  // The slot of a language index, or -1 when the index is not one of the seven languages.
  // Every reader that indexes a per-language array with a value it did not produce goes
  // through this.
  static int LanguageSlot(int language) {
    return language >= 0 && language < kLanguages ? language : -1;
  }

  // What a board can use of the lists. A word set has at most nine words (word indexes 0..8),
  // so a list of word indexes holds at most nine distinct entries. A decoy is a slice of one or
  // two letters, and a board draws at most ten; the cap leaves room for other content while
  // keeping a forged record from filling the board with tiles.
  static constexpr int kMaxWords = 9;
  static constexpr int kMaxDecoys = 64;
  static constexpr int kMaxDecoyLetters = 2;

  // Brings decoded values the game cannot use back into range: a language choice outside
  // -1..6 becomes -1 (the language screen is shown again), a tile size other than 0/1 becomes 0,
  // negative counters and coins become 0, a word set index outside 0..4 becomes 0. The lists
  // keep only word indexes 0..8, each once (the first place; a repeated small-hint word keeps
  // the reach of its last entry, the one the hints read); a reach past the end of its word list
  // goes. Decoys that are empty, longer than two letters or not UTF-8 are dropped, and only the
  // first 64 are kept. Word indexes past the current word list, a reach past its word's slices
  // and a small-hint word without a reach are for their readers to bound (they alone know the
  // words).
  void Sanitize();

 private:
  // The coin count of the saved record, or the in-memory one when none can be read.
  std::int32_t SavedCoins() const;
  void EndWordSet(int languageIndex, bool levelDone);
};
