#include "localisation/GameTables.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
using T = GameTables;

struct TextCase {
  const char* key;
  const T::Text& table;
  T::Text expected;
};

TEST(GameTables, TextTablesInLanguageOrder) {
  const TextCase cases[] = {
      {"solve",
       T::solvedLabel,
       {"solved", "complété", "решено", "resuelto", "resolvido", "gelöst", "risolto"}},
      {"ofWord", T::ofWord, {"of", "de", "из", "de", "de", "von", "di"}},
      {"fileName", T::wordListCode, {"en", "fr", "ru", "sp", "pt", "ge", "it"}},
      {"sourceKey", T::sourceKey, {"e:", "f:", "r:", "s:", "p:", "g:", "i:"}},
      {"play", T::play, {"PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIELEN", "GIOCARE"}},
      {"languageLabel",
       T::languageLabel,
       {"language", "langue", "язык", "lengua", "língua", "Sprache", "lingua"}},
      {"sizetile3", T::bigTiles, {"big", "grand", "большой", "grande", "grande", "groß", "grande"}},
      {"next",
       T::next,
       {"NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"}},
      {"getCoins",
       T::getCoins,
       {"GET COINS", "OBTENIR DES PIÈCES", "ЕЩЕ МОНЕТ", "OBTENER MONEDAS", "ADQUIRIR CRÉDITOS",
        "MÜNZEN HOLEN", "RICEVERE MONETE"}},
      {"success",
       T::success,
       {"SUCCESS", "SUCCÈS", "УСПЕШНО", "ÉXITO", "PARABÉNS", "ERFOLG", "SUCCESSO"}},
      {"ok", T::ok, {"ok", "ok", "ок", "ok", "ok", "ok", "ok"}},
      {"rules",
       T::rules,
       {"RULES", "RÈGLES", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"}},
      {"reset",
       T::reset,
       {"RESET", "RÉINITIALISER", "ОЧИСТИТЬ", "REINICIAR", "RESETAR", "ZURÜCKSETZEN", "AZZERA"}},
      {"eraseWarning",
       T::eraseWarning,
       {"All progress\nwill be erased!", "Tout progrès\nsera effacé!", "Все уровни\nбудут очищены!",
        "¡Todo progreso será borrado!", "Todo progresso será apagado!",
        "Alle Fortschritte werden gelöscht!", "Tutti i livelli saranno azzerati!"}},
      {"pleasewait",
       T::pleaseWait,
       {"please wait...", "veuillez patienter...", "пожалуйста, подождите...",
        "por favor, espere...", "por favor aguarde...", "bitte warten Sie...",
        "vi prego, aspettate..."}},
      {"rateNo",
       T::rateNo,
       {"Two whole minutes? Of course it is!", "Deux minutes? Bien sûr que c'est trop!",
        "Целых две минуты? Конечно, жалко!", "¿Dos minutos enteros? ¡Claro que es mucho!",
        "Dois minutos? Claro que é pedir muito!", "Zwei ganze Minuten? Viel zu viel!",
        "Due minuti interi? Certo che mi dispiace!"}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_EQ(c.table[k], c.expected[k]) << c.key << " language " << k;
    }
  }
}

TEST(GameTables, LongTextsSpotChecks) {
  EXPECT_EQ(T::chooseTileSize[3], "elija el tamaño de las fichas del juego");
  EXPECT_EQ(T::chooseTileSize[5], "wählen Sie die Größe der Spielsteine");
  EXPECT_EQ(T::purchasesDisabled[2], "Магазин недоступен");
  EXPECT_EQ(T::rulesText[0],
            "Find all words using the photo as a hint.\n\nTap the photo to zoom in for a closer "
            "look.\n\nTiles with numbers suggest the number of letters in a word.");
  EXPECT_EQ(T::rulesText[4],
            "Encontre todas as palavras usando a foto como dica.\n\nClique na foto para "
            "ampliá-la.\n\nPeças com números sugerem o número de letras na palavra.");
  EXPECT_EQ(T::rateYes[1], "Non, quelques minutes, ce n'est pas trop");
  EXPECT_TRUE(T::rateInvitation[3].starts_with("Hemos estado trabajando"));
  EXPECT_TRUE(
      T::rateInvitation[3].ends_with("¿de verdad es mucho pedir que dediques unos "
                                     "minutos de tu tiempo a valorar el juego "
                                     "en Google Play?"));
  EXPECT_TRUE(T::rateInvitation[6].ends_with("a valutare il gioco su Google Play?"));
  // Two line breaks between the three paragraphs of every rules text.
  for (int k = 0; k < T::kLanguages; ++k) {
    const auto& text = T::rulesText[k];
    int breaks = 0;
    for (char ch : text) breaks += ch == '\n';
    EXPECT_EQ(breaks, 4) << k;
  }
}

TEST(GameTables, EveryTextIsPresentAndWellFormed) {
  const T::Text* tables[] = {&T::solvedLabel,
                             &T::ofWord,
                             &T::wordListCode,
                             &T::sourceKey,
                             &T::play,
                             &T::languageLabel,
                             &T::chooseTileSize,
                             &T::standardTiles,
                             &T::bigTiles,
                             &T::chooseLevel,
                             &T::level,
                             &T::help,
                             &T::freeOffer,
                             &T::next,
                             &T::getCoins,
                             &T::pricePrefix,
                             &T::success,
                             &T::thanksForPurchase,
                             &T::cancelled,
                             &T::purchasesDisabled,
                             &T::ok,
                             &T::rules,
                             &T::rulesText,
                             &T::rate,
                             &T::rateInvitation,
                             &T::rateYes,
                             &T::rateNo,
                             &T::moreGames,
                             &T::pleaseWait,
                             &T::reset,
                             &T::eraseWarning,
                             &T::gameComplete};
  for (const auto* table : tables) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_FALSE((*table)[k].empty()) << (*table)[0] << " language " << k;
      EXPECT_TRUE(utf8::IsValid((*table)[k])) << (*table)[0] << " language " << k;
    }
  }
}

TEST(GameTables, NumberTablesAtTheirLimits) {
  EXPECT_EQ(T::coinsPerWord.size(), 50u);
  EXPECT_EQ(T::smallHintPrice.size(), 50u);
  EXPECT_EQ(T::bigHintPrice.size(), 50u);
  ASSERT_EQ(T::wordListOffset.size(), 21u);

  struct LevelCase {
    int level, coins, small, big;
  };
  const LevelCase cases[] = {{0, 3, 60, 180},   {1, 4, 70, 210},   {9, 6, 150, 450},
                             {10, 7, 160, 480}, {14, 7, 200, 600}, {15, 7, 210, 630},
                             {16, 7, 210, 630}, {20, 7, 210, 630}, {49, 7, 210, 630}};
  for (const auto& c : cases) {
    EXPECT_EQ(T::coinsPerWord[c.level], c.coins) << c.level;
    EXPECT_EQ(T::smallHintPrice[c.level], c.small) << c.level;
    EXPECT_EQ(T::bigHintPrice[c.level], c.big) << c.level;
  }
  const int coins[10] = {3, 4, 4, 5, 5, 5, 6, 6, 6, 6};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(T::coinsPerWord[i], coins[i]) << i;
  for (int i = 0; i < 21; ++i) EXPECT_EQ(T::wordListOffset[i], 5 * i) << i;
  EXPECT_EQ(T::wordListOffset[20], 100);
}

TEST(GameTables, Colours) {
  EXPECT_EQ(T::tileColors.size(), 8u);
  EXPECT_EQ(T::tileColors[0], (T::Colour{0.95f, 0.82f, 0.0f, 1.0f}));
  EXPECT_EQ(T::tileColors[7], (T::Colour{0.13f, 0.37f, 1.0f, 1.0f}));
  EXPECT_EQ(T::borderColors[3], (T::Colour{0.0f, 0.52f, 0.83f, 1.0f}));
  EXPECT_EQ(T::borderColors[6], (T::Colour{0.75f, 0.0f, 0.65f, 1.0f}));
  EXPECT_EQ(T::neutralBorder, (T::Colour{0.83f, 0.83f, 0.83f, 1.0f}));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(T::tileColors[i].a, 1.0f);
    EXPECT_EQ(T::borderColors[i].a, 1.0f);
    // Each border is the darker partner of its fill.
    EXPECT_LT(T::borderColors[i].r + T::borderColors[i].g + T::borderColors[i].b,
              T::tileColors[i].r + T::tileColors[i].g + T::tileColors[i].b)
        << i;
  }
}

class PhraseTables : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    T::hintOfferTitles.Clear();
    T::hintOfferNotes.Clear();
    T::packNames.Clear();
    T::praise.Clear();
  }
};

TEST_F(PhraseTables, ReadBeforeAssignmentGivesNothingAndLogs) {
  platform::LogCapture log;
  for (auto* table : {&T::hintOfferTitles, &T::hintOfferNotes, &T::packNames, &T::praise}) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_FALSE(table->HasRow(k));
      EXPECT_TRUE((*table)[k].empty());
      EXPECT_EQ(table->At(k, 0), "");
    }
  }
  EXPECT_TRUE(log.Contains("praise: no row for language 6"));
  EXPECT_TRUE(log.Contains("hintOfferTitles: no row for language 0"));
}

TEST_F(PhraseTables, ScreensAssignAllSevenRows) {
  T::AssignHintPanelRows();
  EXPECT_EQ(T::hintOfferTitles[0], (T::Row{"REVEAL", "REVEAL", "SHUFFLE"}));
  EXPECT_EQ(T::hintOfferTitles[2], (T::Row{"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"}));
  EXPECT_EQ(T::hintOfferNotes[5], (T::Row{"ein Quadrat", "ein Wort", "alle Quadrate"}));
  EXPECT_EQ(T::hintOfferNotes.At(6, 2), "tutti i quadrati");
  EXPECT_FALSE(T::praise.HasRow(0)) << "each screen assigns only its own tables";

  T::AssignPraiseRows();
  const size_t sizes[] = {4, 4, 4, 5, 5, 5, 4};
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::praise[k].size(), sizes[k]) << k;
  EXPECT_EQ(T::praise[5].back(), "Super!");
  EXPECT_EQ(T::praise[4].back(), "Bravo!");
  EXPECT_EQ(T::praise.At(3, 0), "¡Excelente!");
  EXPECT_EQ(T::praise.At(1, 2), "Félicitations!");

  T::AssignPackNameRows();
  EXPECT_EQ(T::packNames[2], (T::Row{"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"}));
  EXPECT_EQ(T::packNames[5], (T::Row{"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"}));
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::packNames[k].size(), 4u);
}

TEST_F(PhraseTables, OutOfRangeReadsAreSafe) {
  T::AssignPraiseRows();
  platform::LogCapture log;
  EXPECT_EQ(T::praise.At(0, 4), "");  // English has four phrases
  EXPECT_EQ(T::praise.At(3, 4), "¡Qué bien!");
  EXPECT_TRUE(T::praise[7].empty());
  EXPECT_TRUE(T::praise[-1].empty());
  EXPECT_TRUE(log.Contains("no phrase 4"));
}

TEST_F(PhraseTables, ReassigningGivesFreshRowsWithTheSameContent) {
  T::Rows custom = T::PackNameRows();
  custom[0][3] = "JACKPOT";
  T::AssignPackNameRows(custom);
  EXPECT_EQ(T::packNames.At(0, 3), "JACKPOT");
  T::AssignPackNameRows();
  EXPECT_EQ(T::packNames.At(0, 3), "FORTUNE");
  EXPECT_EQ(T::PackNameRows()[0][3], "FORTUNE");
}

}  // namespace
