/*
 * Pins the contents of the fixed text, number and colour tables reached through T, and checks how
 * the phrase tables behave before, during and after assignment. Text tables are indexed by
 * language, 0 to 6 being English, French, Russian, Spanish, Portuguese, German and Italian, so a
 * swapped pair of entries shows the wrong language. Phrase tables add a second index for the
 * phrase and hold nothing until an Assign call fills them. They are static state shared by the
 * whole test program, so their tests use a fixture that clears them around each run.
 */
#include "localisation/TranslateVariableText.h"

#include <gtest/gtest.h>

#include "level-content/Utf8.h"
#include "platform/core/Log.h"

namespace {
using T = TranslateVariableText;

// The table is held by reference, so a case reads the live static table, while expected is a
// separate copy to compare with. The key serves only to name the table in a failure message.
struct TextCase {
  const char* key;
  const T::Text& table;
  T::Text expected;
};

TEST(TranslateVariableText, TextTablesInLanguageOrder) {
  const TextCase cases[] = {
      {"solve",
       T::solve,
       {"solved", "complété", "решено", "resuelto", "resolvido", "gelöst", "risolto"}},
      {"m_of", T::m_of, {"of", "de", "из", "de", "de", "von", "di"}},
      {"fileName", T::fileName, {"en", "fr", "ru", "sp", "pt", "ge", "it"}},
      {"m_langKey", T::m_langKey, {"e:", "f:", "r:", "s:", "p:", "g:", "i:"}},
      {"m_play", T::m_play, {"PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIEL", "GIOCARE"}},
      {"m_languageLabel",
       T::m_languageLabel,
       {"language", "langue", "язык", "lengua", "língua", "Sprache", "lingua"}},
      {"sizetile3",
       T::sizetile3,
       {"big", "grand", "большой", "grande", "grande", "groß", "grande"}},
      {"m_nxt",
       T::m_nxt,
       {"NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"}},
      {"m_getCoins",
       T::m_getCoins,
       {"GET COINS", "COMMANDER", "ЕЩЕ МОНЕТ", "PEDIR MONEDAS", "ADQUIRIR CRÉDITOS", "MÜNZEN HOLEN",
        "RICEVERE MONETE"}},
      {"m_success",
       T::m_success,
       {"SUCCESS", "SUCCÈS", "УСПЕШНО", "ÉXITO", "PARABÉNS", "ERFOLG", "SUCCESSO"}},
      {"m_ok", T::m_ok, {"ok", "ok", "ок", "ok", "ok", "ok", "ok"}},
      {"m_rules",
       T::m_rules,
       {"RULES", "RÈGLEMENTS", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"}},
      {"m_reset",
       T::m_reset,
       {"RESET", "RESET", "ОЧИСТИТЬ", "RESET", "RESETAR", "ZURÜCKSTELLEN", "RESET"}},
      {"m_eraseWarning",
       T::m_eraseWarning,
       {"All progress\nwill be erased!", "Tout progres\nsera effacé!", "Все уровни\nбудут очищены!",
        "¡Todo progreso sera borrado!", "Todo progresso será apagado!",
        "Alle Fortschritte werden gelöscht!", "Tutti i livelli saranno azzerati!"}},
      {"pleasewait",
       T::pleasewait,
       {"please wait...", "s'il vous plaît attendez...", "пожалуйста подождите...",
        "por favor, espere...", "por favor aguarde...", "bitte warten sie...",
        "vi prego, aspettate..."}},
      {"m_close2",
       T::m_close2,
       {"Two whole minutes? Of course a pity!", "Deux minutes? Bien sûr que c'est dommage!",
        "Целых две минуты? Конечно жалко!", "¿Dos minutos enteros? ¡Claro que es patético!",
        "Dois minutos? É claro que patético!", "Zwei Minuten? Natürlich schade!",
        "Due minuti interi? Certo che mi dispiace!"}},
  };
  // Comparing entry by entry rather than whole tables lets a failure name both the table and the
  // language index that differs.
  for (const auto& c : cases) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_EQ(c.table[k], c.expected[k]) << c.key << " language " << k;
    }
  }
}

// Samples single languages from the longer texts. Where only the start or end is checked, the
// middle can be reworded without failing here; the full comparisons are exact, down to spaces and
// line breaks.
TEST(TranslateVariableText, LongTextsSpotChecks) {
  EXPECT_EQ(T::sizetile1[3], "elija el Tamaño de las fichas del juego");
  EXPECT_EQ(T::sizetile1[5], "wählen Sie die Größe der Spielsteine");
  EXPECT_EQ(T::m_iapMsg2[2], "Магазин недоступен");
  EXPECT_EQ(T::m_helpText[0],
            "Find all words using photo as hint.\n\nTap the photo to zoom in for a closer "
            "look.\n\nTiles with numbers suggest the number of letters in a word.");
  EXPECT_EQ(T::m_helpText[4],
            "Encontre todas as palavras usando a foto como dica.\n\nClique na foto para "
            "ampliá-la.\n\nTelhas com números sugerem o número de letras na palavra.");
  EXPECT_EQ(T::m_rate2[1], "Non quelques minutes n' est pas pathétique");
  EXPECT_TRUE(T::m_rateInvitationStart2[3].starts_with("Hemos estado trabajando"));
  EXPECT_TRUE(
      T::m_rateInvitationStart2[3].ends_with("¿realmente sientes pena por pasar unos "
                                             "minutos de tu tiempo para evaluar el juego "
                                             "en Google Play?"));
  EXPECT_TRUE(T::m_rateInvitationStart2[6].ends_with("a valutare il gioco su Google Play?"));
  // Two line breaks between the three paragraphs of every rules text.
  for (int k = 0; k < T::kLanguages; ++k) {
    const auto& text = T::m_helpText[k];
    int breaks = 0;
    // Counting single bytes works on UTF-8 text, because a newline byte never occurs inside a
    // multi-byte character. The comparison adds 1 for each match.
    for (char ch : text) breaks += ch == '\n';
    // Three paragraphs have two gaps of two newlines each, so 2 * 2 = 4. One extra newline at the
    // end of a translation would give 5 and fail.
    EXPECT_EQ(breaks, 4) << k;
  }
}

TEST(TranslateVariableText, EveryTextIsPresentAndWellFormed) {
  // The list is kept by hand, so a new text table is covered only once its address is added here.
  // The phrase tables are left out because they are empty until assigned.
  const T::Text* tables[] = {&T::solve,
                             &T::m_of,
                             &T::fileName,
                             &T::m_langKey,
                             &T::m_play,
                             &T::m_languageLabel,
                             &T::sizetile1,
                             &T::sizetile2,
                             &T::sizetile3,
                             &T::m_chooseLevel,
                             &T::m_level,
                             &T::m_help,
                             &T::m_free,
                             &T::m_nxt,
                             &T::m_getCoins,
                             &T::m_pbPricePrefix,
                             &T::m_success,
                             &T::m_iapMsg1,
                             &T::m_cancelled,
                             &T::m_iapMsg2,
                             &T::m_ok,
                             &T::m_rules,
                             &T::m_helpText,
                             &T::m_rate,
                             &T::m_rateInvitationStart2,
                             &T::m_rate2,
                             &T::m_close2,
                             &T::moreGametext,
                             &T::pleasewait,
                             &T::m_reset,
                             &T::m_eraseWarning};
  for (const auto* table : tables) {
    for (int k = 0; k < T::kLanguages; ++k) {
      // The pointers carry no table name, so the English entry is printed to identify the table
      // that failed.
      EXPECT_FALSE((*table)[k].empty()) << (*table)[0] << " language " << k;
      // An entry can be non-empty and still be cut in the middle of a Cyrillic or accented
      // character, which this check catches.
      EXPECT_TRUE(utf8::IsValid((*table)[k])) << (*table)[0] << " language " << k;
    }
  }
}

TEST(TranslateVariableText, NumberTablesAtTheirLimits) {
  EXPECT_EQ(T::getCoinc.size(), 50u);
  EXPECT_EQ(T::smallHint.size(), 50u);
  EXPECT_EQ(T::bigHint.size(), 50u);
  // A wrong size ends the test here, because the loop further down reads dopNumber up to index 20.
  ASSERT_EQ(T::dopNumber.size(), 21u);

  struct LevelCase {
    int level, coins, small, big;
  };
  // The small price is 60 + 10 * level until it reaches 210 at level 15, and the big price is
  // three times the small one. Level 9 gives 150 and 450, level 14 gives 200 and 600, and levels
  // 15 to 49 stay at 210 and 630. The rows sit on both sides of each change and at the last index.
  const LevelCase cases[] = {{0, 3, 60, 180},   {1, 4, 70, 210},   {9, 6, 150, 450},
                             {10, 7, 160, 480}, {14, 7, 200, 600}, {15, 7, 210, 630},
                             {16, 7, 210, 630}, {20, 7, 210, 630}, {49, 7, 210, 630}};
  for (const auto& c : cases) {
    EXPECT_EQ(T::getCoinc[c.level], c.coins) << c.level;
    EXPECT_EQ(T::smallHint[c.level], c.small) << c.level;
    EXPECT_EQ(T::bigHint[c.level], c.big) << c.level;
  }
  // Each value lasts one level longer than the one before: 3 once, 4 twice, 5 three times, 6 four
  // times. That fills levels 0 to 9, and 7 starts at level 10.
  const int coins[10] = {3, 4, 4, 5, 5, 5, 6, 6, 6, 6};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(T::getCoinc[i], coins[i]) << i;
  for (int i = 0; i < 21; ++i) EXPECT_EQ(T::dopNumber[i], 5 * i) << i;
  EXPECT_EQ(T::dopNumber[20], 100);
}

TEST(TranslateVariableText, Colours) {
  EXPECT_EQ(T::color.size(), 8u);
  // Exact float comparison holds here because both sides are plain literals with no arithmetic
  // between them.
  EXPECT_EQ(T::color[0], (T::Colour{0.95f, 0.82f, 0.0f, 1.0f}));
  EXPECT_EQ(T::color[7], (T::Colour{0.13f, 0.37f, 1.0f, 1.0f}));
  EXPECT_EQ(T::borderColor[3], (T::Colour{0.0f, 0.52f, 0.83f, 1.0f}));
  EXPECT_EQ(T::borderColor[6], (T::Colour{0.75f, 0.0f, 0.65f, 1.0f}));
  EXPECT_EQ(T::grayBorder, (T::Colour{0.83f, 0.83f, 0.83f, 1.0f}));
  // Every fill and border must be fully opaque. Darkness is judged by the plain sum of red, green
  // and blue, so a single channel of a border may exceed that of its fill as long as the total is
  // lower.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(T::color[i].a, 1.0f);
    EXPECT_EQ(T::borderColor[i].a, 1.0f);
    // Each border is the darker partner of its fill.
    EXPECT_LT(T::borderColor[i].r + T::borderColor[i].g + T::borderColor[i].b,
              T::color[i].r + T::color[i].g + T::color[i].b)
        << i;
  }
}

// Clears the four static phrase tables before and after each test. Clearing first gives a known
// empty start whatever ran earlier, and clearing last keeps assigned rows from leaking into later
// tests.
class PhraseTables : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    T::m_hbBigText.Clear();
    T::m_hbSmallText.Clear();
    T::m_pbBigText.Clear();
    T::m_bravoText.Clear();
  }
};

TEST_F(PhraseTables, ReadBeforeAssignmentGivesNothingAndLogs) {
  // The capture has to exist before the reads, since the messages checked at the end are produced
  // by them.
  platform::LogCapture log;
  for (auto* table : {&T::m_hbBigText, &T::m_hbSmallText, &T::m_pbBigText, &T::m_bravoText}) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_FALSE(table->HasRow(k));
      EXPECT_TRUE((*table)[k].empty());
      EXPECT_EQ(table->At(k, 0), "");
    }
  }
  // The last table with the last language and the first table with the first language stand for
  // both ends of the loops. The message carries the table's own name, so each table must be built
  // with the right one.
  EXPECT_TRUE(log.Contains("m_bravoText: no row for language 6"));
  EXPECT_TRUE(log.Contains("m_hbBigText: no row for language 0"));
}

TEST_F(PhraseTables, ScreensAssignAllSevenRows) {
  T::AssignHintPanelRows();
  EXPECT_EQ(T::m_hbBigText[0], (T::Row{"REVEAL", "REVEAL", "SHUFFLE"}));
  EXPECT_EQ(T::m_hbBigText[2], (T::Row{"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"}));
  EXPECT_EQ(T::m_hbSmallText[5], (T::Row{"ein Quadrat", "ein Wort", "alle Quadrate"}));
  EXPECT_EQ(T::m_hbSmallText.At(6, 2), "tutti i quadrati");
  EXPECT_FALSE(T::m_bravoText.HasRow(0)) << "each screen assigns only its own tables";

  T::AssignBravoRows();
  // Rows may differ in length: Spanish, Portuguese and German have five phrases, the others four.
  // Code that picks a phrase must therefore use the size of the row it reads.
  const size_t sizes[] = {4, 4, 4, 5, 5, 5, 4};
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::m_bravoText[k].size(), sizes[k]) << k;
  EXPECT_EQ(T::m_bravoText[5].back(), "Good job!");
  EXPECT_EQ(T::m_bravoText[4].back(), "Bravo!");
  EXPECT_EQ(T::m_bravoText.At(3, 0), "¡Excelente!");
  EXPECT_EQ(T::m_bravoText.At(1, 2), "Félicitation!");

  T::AssignPackNameRows();
  EXPECT_EQ(T::m_pbBigText[2], (T::Row{"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "СО ВКУСОМ"}));
  EXPECT_EQ(T::m_pbBigText[5],
            (T::Row{"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"}));
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::m_pbBigText[k].size(), 4u);
}

TEST_F(PhraseTables, OutOfRangeReadsAreSafe) {
  T::AssignBravoRows();
  platform::LogCapture log;
  // Index 4 is one past the English row, which ends at 3, but it is the last phrase of the Spanish
  // row below. The limit thus comes from each row and not from a common maximum.
  EXPECT_EQ(T::m_bravoText.At(0, 4), "");  // English has four phrases
  EXPECT_EQ(T::m_bravoText.At(3, 4), "¡Qué bien!");
  // Languages 7 and -1 lie just outside the valid 0 to 6 on either side, and both give an empty
  // row.
  EXPECT_TRUE(T::m_bravoText[7].empty());
  EXPECT_TRUE(T::m_bravoText[-1].empty());
  EXPECT_TRUE(log.Contains("no phrase 4"));
}

TEST_F(PhraseTables, ReassigningGivesFreshRowsWithTheSameContent) {
  // The rows are copied into a local, so the edit below touches neither the defaults nor the live
  // table until it is passed to the assign call.
  T::Rows custom = T::PackNameRows();
  custom[0][3] = "JACKPOT";
  T::AssignPackNameRows(custom);
  EXPECT_EQ(T::m_pbBigText.At(0, 3), "JACKPOT");
  T::AssignPackNameRows();
  EXPECT_EQ(T::m_pbBigText.At(0, 3), "FORTUNE");
  // The defaults must still hold the original phrase after a customised copy was assigned.
  EXPECT_EQ(T::PackNameRows()[0][3], "FORTUNE");
}

}  // namespace
