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

class TranslateVariableText {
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
  static const Text solve;
  static const Text m_of;
  static const Text fileName;
  static const Text m_langKey;

  // --- per-level numbers (index = level index)
  static const LevelNumbers getCoinc;
  static const LevelNumbers smallHint;
  static const LevelNumbers bigHint;
  static const std::array<std::int32_t, kLevels> dopNumber;

  // --- colours of the board (index = the board's colour index)
  static const std::array<Colour, 8> color;
  static const std::array<Colour, 8> borderColor;
  static const Colour grayBorder;

  // --- screen texts
  static const Text m_play;
  static const Text m_languageLabel;
  static const Text sizetile1;
  static const Text sizetile2;
  static const Text sizetile3;
  static const Text m_chooseLevel;
  static const Text m_level;
  static const Text m_help;
  static const Text m_free;
  static const Text m_nxt;
  static const Text m_getCoins;
  static const Text m_pbPricePrefix;
  static const Text m_success;
  static const Text m_iapMsg1;
  static const Text m_cancelled;
  static const Text m_iapMsg2;
  static const Text m_ok;
  static const Text m_rules;
  static const Text m_helpText;
  static const Text m_rate;
  static const Text m_rateInvitationStart2;
  static const Text m_rate2;
  static const Text m_close2;
  static const Text moreGametext;
  static const Text pleasewait;
  static const Text m_reset;
  static const Text m_eraseWarning;

  // --- phrase tables, without rows until their screen starts
  static PhraseTable m_hbBigText;    // hint panel: large captions of the three offers
  static PhraseTable m_hbSmallText;  // hint panel: small captions of the three offers
  static PhraseTable m_pbBigText;    // coin shop: names of the four packs
  static PhraseTable m_bravoText;    // victory window: praise, 4 or 5 per language

  // The rows each screen writes when it starts (fresh copies every time).
  static const Rows& HintBigRows();
  static const Rows& HintSmallRows();
  static const Rows& PackNameRows();
  static const Rows& BravoRows();

  // Called by the hint panel, the victory window and the coin shop window when they start.
  static void AssignHintPanelRows();
  static void AssignBravoRows();
  static void AssignPackNameRows(const Rows& rows = PackNameRows());
};
