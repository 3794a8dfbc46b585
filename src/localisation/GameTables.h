#pragma once
// The game's fixed data shared by every scene: per-level numbers, the board's colours, every
// screen text in the seven interface languages, and the four phrase tables that their screens
// fill. Indexed by language 0 English, 1 French, 2 Russian, 3 Spanish, 4 Portuguese, 5 German,
// 6 Italian.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

class GameTables {
 public:
  static constexpr int kLanguages = 7;
  static constexpr int kLevelEntries = 50;
  static constexpr int kLevels = 21;

  // One text per language.
  using Text = std::array<std::string_view, kLanguages>;
  using LevelNumbers = std::array<std::int32_t, kLevelEntries>;

  // The engine's colour, so tiles and texts take table entries as they are.
  using Colour = platform::Color;

  // Seven rows, one per language, as a screen assigns them to a phrase table.
  using Row = std::vector<std::string>;
  using Rows = std::array<Row, kLanguages>;

  // A table of seven rows that stays without rows until its screen assigns them. Reading a row
  // or a phrase that is not there gives an empty one and a log line instead of a crash.
  class PhraseTable {
   public:
    constexpr explicit PhraseTable(const char* name) : name_(name) {}
    PhraseTable(const PhraseTable&) = delete;
    PhraseTable& operator=(const PhraseTable&) = delete;

    void Assign(const Rows& rows);
    // Forgets every row, as before the first assignment.
    void Clear();
    bool HasRow(int language) const;
    // The row of `language`; empty when that row was never assigned or the index is outside 0..6.
    const Row& operator[](int language) const;
    // One phrase of a row; the empty text when it is not there.
    const std::string& At(int language, int position) const;
    const char* name() const { return name_; }

   private:
    const char* name_;
    std::array<bool, kLanguages> present_{};
    Rows rows_{};
  };

  // --- texts of the game logic
  static const Text solvedLabel;
  static const Text ofWord;
  static const Text wordListCode;
  static const Text sourceKey;

  // --- per-level numbers (index = level index)
  static const LevelNumbers coinsPerWord;
  static const LevelNumbers smallHintPrice;
  static const LevelNumbers bigHintPrice;
  static const std::array<std::int32_t, kLevels> wordListOffset;

  // --- colours of the board (index = the board's colour index)
  static const std::array<Colour, 8> tileColors;
  static const std::array<Colour, 8> borderColors;
  static const Colour neutralBorder;

  // --- screen texts
  static const Text play;
  static const Text languageLabel;
  static const Text chooseTileSize;
  static const Text standardTiles;
  static const Text bigTiles;
  static const Text chooseLevel;
  static const Text level;
  static const Text help;
  static const Text freeOffer;
  static const Text next;
  static const Text getCoins;
  static const Text pricePrefix;
  static const Text success;
  static const Text thanksForPurchase;
  static const Text cancelled;
  static const Text purchasesDisabled;
  static const Text ok;
  static const Text rules;
  static const Text rulesText;
  static const Text rate;
  static const Text rateInvitation;
  static const Text rateYes;
  static const Text rateNo;
  static const Text moreGames;
  static const Text credits;  // the credits: the start screen's button and its window's title
  static const Text pleaseWait;
  static const Text notEnoughCoins;  // shown before the shop opens for a hint the coins miss
  static const Text wordSetDone;     // the celebration between two word sets
  static const Text reset;
  static const Text eraseWarning;
  static const Text gameComplete;  // after the last level of a language: how to play again
  // The start screen's reading and motion options: the window's title and its three switches.
  static const Text accessibility;
  static const Text largeText;
  static const Text highContrast;
  static const Text reducedMotion;
  static const Text languageNames;  // each language's own name

  // --- moving the progress to another phone or browser (the start screen)
  static const Text exportProgress;     // caption of the export button
  static const Text importProgress;     // caption of the import button, title of its windows
  static const Text exportTitle;        // title of the window that shows the code
  static const Text exportExplanation;  // what to do with the code
  static const Text codeCopied;         // browser: the code is on the clipboard
  static const Text importHolds;        // heads the completed levels of the code, per language
  static const Text coinsLabel;         // before the coins of the code
  static const Text replaceProgress;    // the question that ends the confirmation
  static const Text importDone;         // the code's progress is now the player's
  static const Text importDamaged;      // the code cannot be read; nothing changed
  static const Text importFailed;       // the code could not be saved; nothing changed
  static const Text importNoFile;       // desktop: where to put the code's file (a path follows)
  static const Text pasteCodeHint;      // browser: the empty paste box
  static const Text chooseFile;         // browser: the file picker

  // --- phrase tables, without rows until their screen starts
  static PhraseTable hintOfferTitles;  // hint panel: large captions of the three offers
  static PhraseTable hintOfferNotes;   // hint panel: small captions of the three offers
  static PhraseTable packNames;        // coin shop: names of the four packs
  static PhraseTable praise;           // victory window: praise, 4 or 5 per language

  // The rows each screen writes when it starts (fresh copies every time).
  static const Rows& HintOfferTitleRows();
  static const Rows& HintOfferNoteRows();
  static const Rows& PackNameRows();
  static const Rows& PraiseRows();

  // Called by the hint panel, the victory window and the coin shop window when they start.
  static void AssignHintPanelRows();
  static void AssignPraiseRows();
  static void AssignPackNameRows(const Rows& rows = PackNameRows());
};
