/*
 * Holds the game's built-in tables to their expected content: interface texts in seven languages,
 * prices and rewards by level, tile colours, and the phrase tables. The texts, numbers and colours
 * can be read at any time, so their tests compare them directly. The phrase tables are empty until
 * an Assign call fills them, and they are shared by the whole program. Their tests therefore use a
 * fixture that empties them, then assign and read, and also cover reading too early or out of
 * range.
 */
#include "localisation/GameTables.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
using T = GameTables;

// One text table beside the texts it must hold. The key serves the failure message alone; nothing
// is looked up by it.
struct TextCase {
  const char* key;
  // A reference to the game's own table, so the comparison reads the live texts and not a copy.
  const T::Text& table;
  T::Text expected;
};

// Every text table in full, in language order: a slip in any letter of any language fails here.
TEST(GameTables, TextTablesInLanguageOrder) {
  // The position in a row is the language number used throughout: 0 English, 1 French, 2 Russian,
  // 3 Spanish, 4 Portuguese, 5 German, 6 Italian. The texts are written out a second time here on
  // purpose, so a change of wording has to be made in the table and in this list.
  const TextCase cases[] = {
      {"solvedLabel",
       T::solvedLabel,
       {"solved", "complété", "решено", "resuelto", "resolvido", "gelöst", "risolto"}},
      {"ofWord", T::ofWord, {"of", "de", "из", "de", "de", "von", "di"}},
      {"wordListCode", T::wordListCode, {"en", "fr", "ru", "sp", "pt", "ge", "it"}},
      {"sourceKey", T::sourceKey, {"e:", "f:", "r:", "s:", "p:", "g:", "i:"}},
      {"play", T::play, {"PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIELEN", "GIOCARE"}},
      {"languageLabel",
       T::languageLabel,
       {"language", "langue", "язык", "lengua", "língua", "Sprache", "lingua"}},
      {"chooseTileSize",
       T::chooseTileSize,
       {"choose the size of the game tiles", "choisissez la taille des tuiles de jeu",
        "выбери размер игровых плиток", "elija el tamaño de las fichas del juego",
        "escolha o tamanho das peças do jogo", "wählen Sie die Größe der Spielsteine",
        "scegli la dimensione delle piastrelle di gioco"}},
      {"standardTiles",
       T::standardTiles,
       {"standard", "standard", "стандартный", "estándar", "padrão", "standard", "standard"}},
      {"bigTiles", T::bigTiles, {"big", "grand", "большой", "grande", "grande", "groß", "grande"}},
      {"chooseLevel",
       T::chooseLevel,
       {"choose level", "choisir un niveau", "выбери уровень", "elegir el nivel",
        "escolher o nível", "Level wählen", "scegliere il livello"}},
      {"level", T::level, {"level", "niveau", "уровень", "nivel", "nível", "Level", "livello"}},
      {"help", T::help, {"HELP", "AIDE", "ПОДСКАЗКА", "AYUDA", "AJUDA", "HILFE", "AIUTO"}},
      {"freeOffer",
       T::freeOffer,
       {"free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis"}},
      {"next",
       T::next,
       {"NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"}},
      {"getCoins",
       T::getCoins,
       {"GET COINS", "OBTENIR DES PIÈCES", "ЕЩЕ МОНЕТ", "OBTENER MONEDAS", "ADQUIRIR CRÉDITOS",
        "MÜNZEN HOLEN", "RICEVERE MONETE"}},
      {"pricePrefix", T::pricePrefix, {"for", "pour", "за", "por", "por", "für", "per"}},
      {"success",
       T::success,
       {"SUCCESS", "SUCCÈS", "УСПЕШНО", "ÉXITO", "PARABÉNS", "ERFOLG", "SUCCESSO"}},
      {"thanksForPurchase",
       T::thanksForPurchase,
       {"Thank you for your purchase", "Merci pour votre achat", "Спасибо за покупку",
        "Gracias por su compra", "Obrigado pela compra", "Vielen Dank für Ihren Kauf",
        "Grazie per il vostro acquisto"}},
      {"cancelled",
       T::cancelled,
       {"CANCELLED", "ANNULÉ", "ОТМЕНА", "ANULADO", "CANCELADO", "STORNIERT", "ANNULLATO"}},
      {"purchasesDisabled",
       T::purchasesDisabled,
       {"In-app purchases are disabled", "Les achats internes sont hors service",
        "Магазин недоступен", "Las compras están fuera de servicio",
        "Compras internas estão desativadas", "In-app-Kauf nicht aktiviert",
        "Gli acquisti interni sono disattivati"}},
      {"ok", T::ok, {"ok", "ok", "ок", "ok", "ok", "ok", "ok"}},
      {"rules",
       T::rules,
       {"RULES", "RÈGLES", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"}},
      {"rulesText",
       T::rulesText,
       {"Find all words using the photo as a hint.\n\nTap the photo to zoom in for a closer "
        "look.\n\nTiles with numbers suggest the number of letters in a word.",
        "Trouver tous les mots en utilisant l'image comme indice.\n\nAppuyez sur la photo pour la "
        "voir de plus près.\n\nLes carreaux avec des chiffres indiquent le nombre de lettres dans "
        "le mot.",
        "Найди все слова, используя фотографию для подсказки.\n\nНажми на фотографию, чтобы ее "
        "увеличить.\n\nПлитки с цифрами подсказывают количество букв в слове.",
        "Buscar todas las palabras usando la foto como pista.\n\nToque la fotografía para verla "
        "más grande.\n\nLas fichas con números indican el número de letras en una palabra.",
        "Encontre todas as palavras usando a foto como dica.\n\nClique na foto para "
        "ampliá-la.\n\nPeças com números sugerem o número de letras na palavra.",
        "Finden Sie alle Wörter mit dem Foto als Hinweis.\n\nTippen Sie auf das Foto, um es zu "
        "vergrößern.\n\nSpielsteine mit Zahlen zeigen die Anzahl der Buchstaben in einem Wort.",
        "Trova tutte le parole usando la foto come suggerimento.\n\nTocca la foto per "
        "ingrandirla.\n\nLe tessere con i numeri suggeriscono il numero di lettere in una "
        "parola."}},
      {"rate", T::rate, {"RATE", "ÉVALUER", "ОТЗЫВ", "VALORAR", "AVALIAR", "BEWERTEN", "VALUTARE"}},
      {"rateInvitation",
       T::rateInvitation,
       {"We have been working on this game for more than four months and we continue to work on "
        "it. We care about the quality of our content. Is it really too much to ask for a few "
        "minutes of your time to rate the game on Google Play?",
        "Nous travaillons et continuons à travailler sur ce jeu depuis plus de quatre mois, la "
        "qualité de notre contenu est importante pour nous. Est-ce vraiment trop vous demander que "
        "de passer quelques minutes de votre temps à évaluer le jeu sur Google Play?",
        "Мы работали и продолжаем работать над этой игрой уже больше четырех месяцев, нам важно "
        "качество нашего контента, неужели вам жалко потратить несколько минут вашего времени на "
        "то, чтобы оценить игру в Google Play?",
        "Hemos estado trabajando y seguimos trabajando en este juego durante más de cuatro meses, "
        "la calidad de nuestro contenido es importante para nosotros, ¿de verdad es mucho pedir "
        "que dediques unos minutos de tu tiempo a valorar el juego en Google Play?",
        "Trabalhamos e continuamos a trabalhar neste jogo há mais de quatro meses, a qualidade do "
        "nosso conteúdo é importante para nós. Será pedir muito que gaste alguns minutos do seu "
        "tempo a avaliar este jogo no Google Play?",
        "Wir haben mehr als vier Monate an diesem Spiel gearbeitet und arbeiten weiter daran. Die "
        "Qualität unserer Inhalte ist uns wichtig. Ist es wirklich zu viel verlangt, sich ein paar "
        "Minuten Zeit zu nehmen und das Spiel bei Google Play zu bewerten?",
        "Abbiamo lavorato e continuiamo a lavorare su questo gioco per più di quattro mesi, la "
        "qualità dei nostri contenuti è importante per noi, ti dispiace davvero dedicare qualche "
        "minuto del tuo tempo a valutare il gioco su Google Play?"}},
      {"rateYes",
       T::rateYes,
       {"No, a few minutes is not too much", "Non, quelques minutes, ce n'est pas trop",
        "Нет, пару минут не жалко", "No, un par de minutos no es mucho pedir",
        "Não, uns minutos não é pedir muito", "Nein, das ist nicht zu viel verlangt",
        "No, un paio di minuti non mi pesano"}},
      {"rateNo",
       T::rateNo,
       {"Two whole minutes? Of course it is!", "Deux minutes? Bien sûr que c'est trop!",
        "Целых две минуты? Конечно, жалко!", "¿Dos minutos enteros? ¡Claro que es mucho!",
        "Dois minutos? Claro que é pedir muito!", "Zwei ganze Minuten? Viel zu viel!",
        "Due minuti interi? Certo che mi dispiace!"}},
      {"moreGames",
       T::moreGames,
       {"Our other games", "Nos autres jeux", "Наши другие игры", "Nuestros otros juegos",
        "Nossos outros jogos", "Unsere anderen Spiele", "I nostri altri giochi"}},
      {"pleaseWait",
       T::pleaseWait,
       {"please wait...", "veuillez patienter...", "пожалуйста, подождите...",
        "por favor, espere...", "por favor aguarde...", "bitte warten Sie...",
        "vi prego, aspettate..."}},
      {"reset",
       T::reset,
       {"RESET", "RÉINITIALISER", "ОЧИСТИТЬ", "REINICIAR", "RESETAR", "ZURÜCKSETZEN", "AZZERA"}},
      {"eraseWarning",
       T::eraseWarning,
       {"All progress\nwill be erased!", "Tout progrès\nsera effacé!", "Все уровни\nбудут очищены!",
        "¡Todo progreso será borrado!", "Todo progresso será apagado!",
        "Alle Fortschritte werden gelöscht!", "Tutti i livelli saranno azzerati!"}},
      {"gameComplete",
       T::gameComplete,
       {"You have solved every level! Reset your progress on the start screen to play again.",
        "Vous avez résolu tous les niveaux! Réinitialisez votre progression sur l'écran d'accueil "
        "pour rejouer.",
        "Все уровни пройдены! Чтобы сыграть снова, очисти прогресс на стартовом экране.",
        "¡Ha resuelto todos los niveles! Reinicie su progreso en la pantalla de inicio para volver "
        "a jugar.",
        "Resolveu todos os níveis! Para voltar a jogar, toque em RESETAR no ecrã inicial.",
        "Sie haben alle Levels gelöst! Setzen Sie Ihren Fortschritt auf dem Startbildschirm "
        "zurück, um erneut zu spielen.",
        "Hai risolto tutti i livelli! Azzera i tuoi progressi nella schermata iniziale per giocare "
        "di nuovo."}},
      {"languageNames",
       T::languageNames,
       {"English", "Français", "Русский", "Español", "Português", "Deutsch", "Italiano"}},
      {"exportProgress",
       T::exportProgress,
       {"Export progress", "Exporter la progression", "Экспорт прогресса", "Exportar progreso",
        "Exportar progresso", "Fortschritt exportieren", "Esporta progressi"}},
      {"importProgress",
       T::importProgress,
       {"Import progress", "Importer la progression", "Импорт прогресса", "Importar progreso",
        "Importar progresso", "Fortschritt importieren", "Importa progressi"}},
      {"exportTitle",
       T::exportTitle,
       {"Your progress code", "Votre code de progression", "Код твоего прогресса",
        "Su código de progreso", "O seu código de progresso", "Ihr Fortschrittscode",
        "Il tuo codice dei progressi"}},
      {"exportExplanation",
       T::exportExplanation,
       {"Keep this code or the file brivolan-progress.txt. On your new phone or browser, choose "
        "Import progress to carry on where you left off.",
        "Gardez ce code ou le fichier brivolan-progress.txt. Sur votre nouveau téléphone ou "
        "navigateur, choisissez « Importer la progression » pour reprendre là où vous en étiez.",
        "Сохрани этот код или файл brivolan-progress.txt. На новом телефоне или в другом браузере "
        "выбери «Импорт прогресса», чтобы продолжить с того же места.",
        "Guarde este código o el archivo brivolan-progress.txt. En su nuevo teléfono o navegador, "
        "elija «Importar progreso» para seguir donde lo dejó.",
        "Guarde este código ou o ficheiro brivolan-progress.txt. No novo telemóvel ou navegador, "
        "escolha «Importar progresso» para continuar onde parou.",
        "Bewahren Sie diesen Code oder die Datei brivolan-progress.txt auf. Wählen Sie auf dem "
        "neuen Handy oder im neuen Browser „Fortschritt importieren“, um dort weiterzuspielen.",
        "Conserva questo codice o il file brivolan-progress.txt. Sul nuovo telefono o browser "
        "scegli «Importa progressi» per continuare da dove eri rimasto."}},
      {"codeCopied",
       T::codeCopied,
       {"Code copied to the clipboard", "Code copié dans le presse-papiers",
        "Код скопирован в буфер обмена", "Código copiado al portapapeles",
        "Código copiado para a área de transferência", "Code in die Zwischenablage kopiert",
        "Codice copiato negli appunti"}},
      {"importHolds",
       T::importHolds,
       {"This code holds these completed levels:", "Ce code contient ces niveaux terminés :",
        "В этом коде пройдены уровни:", "Este código contiene estos niveles completados:",
        "Este código contém estes níveis concluídos:",
        "Dieser Code enthält diese abgeschlossenen Level:",
        "Questo codice contiene questi livelli completati:"}},
      {"coinsLabel",
       T::coinsLabel,
       {"Coins", "Pièces", "Монеты", "Monedas", "Moedas", "Münzen", "Monete"}},
      {"replaceProgress",
       T::replaceProgress,
       {"Replace your progress?", "Remplacer votre progression ?", "Заменить твой прогресс?",
        "¿Reemplazar su progreso?", "Substituir o seu progresso?", "Ihren Fortschritt ersetzen?",
        "Sostituire i tuoi progressi?"}},
      {"importDone",
       T::importDone,
       {"Progress imported!", "Progression importée !", "Прогресс перенесён!",
        "¡Progreso importado!", "Progresso importado!", "Fortschritt importiert!",
        "Progressi importati!"}},
      {"importDamaged",
       T::importDamaged,
       {"This code is damaged. Nothing was changed.",
        "Ce code est endommagé. Rien n'a été modifié.", "Код повреждён. Ничего не изменилось.",
        "El código está dañado. No se ha cambiado nada.",
        "O código está danificado. Nada foi alterado.",
        "Der Code ist beschädigt. Es wurde nichts geändert.",
        "Il codice è danneggiato. Non è cambiato nulla."}},
      {"importFailed",
       T::importFailed,
       {"The progress could not be saved. Nothing was changed.",
        "La progression n'a pas pu être enregistrée. Rien n'a été modifié.",
        "Не удалось сохранить прогресс. Ничего не изменилось.",
        "No se pudo guardar el progreso. No se ha cambiado nada.",
        "Não foi possível guardar o progresso. Nada foi alterado.",
        "Der Fortschritt konnte nicht gespeichert werden. Es wurde nichts geändert.",
        "Impossibile salvare i progressi. Non è cambiato nulla."}},
      {"importNoFile",
       T::importNoFile,
       {"No code found. Put the file brivolan-progress.txt in this folder:",
        "Aucun code trouvé. Placez le fichier brivolan-progress.txt dans ce dossier :",
        "Код не найден. Положи файл brivolan-progress.txt в эту папку:",
        "No se encontró ningún código. Ponga el archivo brivolan-progress.txt en esta carpeta:",
        "Nenhum código encontrado. Coloque o ficheiro brivolan-progress.txt nesta pasta:",
        "Kein Code gefunden. Legen Sie die Datei brivolan-progress.txt in diesen Ordner:",
        "Nessun codice trovato. Metti il file brivolan-progress.txt in questa cartella:"}},
      {"pasteCodeHint",
       T::pasteCodeHint,
       {"Paste your progress code here", "Collez ici votre code de progression",
        "Вставь сюда код прогресса", "Pegue aquí su código de progreso",
        "Cole aqui o seu código de progresso", "Fügen Sie hier Ihren Fortschrittscode ein",
        "Incolla qui il tuo codice dei progressi"}},
      {"chooseFile",
       T::chooseFile,
       {"Choose file", "Choisir un fichier", "Выбрать файл", "Elegir archivo", "Escolher ficheiro",
        "Datei wählen", "Scegli file"}},
  };
  // The expectations do not stop at the first difference, so one run reports all the wrong texts,
  // each by its key and language number, such as "next language 5".
  for (const auto& c : cases) {
    for (int k = 0; k < T::kLanguages; ++k) {
      EXPECT_EQ(c.table[k], c.expected[k]) << c.key << " language " << k;
    }
  }
}

// Three paragraphs have two gaps of two line breaks each, which makes four. A text with single
// breaks would count 2, and one with an extra break at its end would count 5.
TEST(GameTables, EveryRulesTextHasThreeParagraphs) {
  // Two line breaks between the three paragraphs of every rules text.
  for (int k = 0; k < T::kLanguages; ++k) {
    const auto& text = T::rulesText[k];
    int breaks = 0;
    // The comparison adds 1 or 0. Counting bytes is right for the accented and Cyrillic texts too,
    // since no byte of a longer UTF-8 character equals a line break.
    for (char ch : text) breaks += ch == '\n';
    // This counts the breaks but not where they stand; their places are held by the full
    // comparison of rulesText above.
    EXPECT_EQ(breaks, 4) << k;
  }
}

TEST(GameTables, EveryTextIsPresentAndWellFormed) {
  // The same tables in the same order as in the full comparison, listed by hand. A new text table
  // has to be added to both lists, or neither test will look at it.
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
                             &T::gameComplete,
                             &T::languageNames,
                             &T::exportProgress,
                             &T::importProgress,
                             &T::exportTitle,
                             &T::exportExplanation,
                             &T::codeCopied,
                             &T::importHolds,
                             &T::coinsLabel,
                             &T::replaceProgress,
                             &T::importDone,
                             &T::importDamaged,
                             &T::importFailed,
                             &T::importNoFile,
                             &T::pasteCodeHint,
                             &T::chooseFile};
  for (const auto* table : tables) {
    for (int k = 0; k < T::kLanguages; ++k) {
      // A pointer brings no name along, so the English text at index 0 stands for the table in the
      // message.
      EXPECT_FALSE((*table)[k].empty()) << (*table)[0] << " language " << k;
      // Fails when a letter is cut in the middle of its bytes or was stored in another encoding: é
      // as the single byte E9, for instance, is not valid UTF-8.
      EXPECT_TRUE(utf8::IsValid((*table)[k])) << (*table)[0] << " language " << k;
    }
  }
}

// The coin and price tables have 50 entries, for levels 0 to 49, while the word list offsets cover
// levels 0 to 20.
TEST(GameTables, NumberTablesAtTheirLimits) {
  EXPECT_EQ(T::coinsPerWord.size(), 50u);
  EXPECT_EQ(T::smallHintPrice.size(), 50u);
  EXPECT_EQ(T::bigHintPrice.size(), 50u);
  // Fatal, unlike the checks before it, because the loop below reads the offsets up to index 20
  // and must not run past a shorter table.
  ASSERT_EQ(T::wordListOffset.size(), 21u);

  struct LevelCase {
    int level, coins, small, big;
  };
  // A small hint costs 60 coins at level 0 and 10 more with each level until 210 at level 15,
  // where the price stays. A big hint costs three times as much: level 9 gives 60 + 90 = 150 and
  // 450. The cases stand on both sides of the two turns, at levels 9 and 10 for the coins and 14
  // to 16 for the prices, and at the last entry, 49.
  const LevelCase cases[] = {{0, 3, 60, 180},   {1, 4, 70, 210},   {9, 6, 150, 450},
                             {10, 7, 160, 480}, {14, 7, 200, 600}, {15, 7, 210, 630},
                             {16, 7, 210, 630}, {20, 7, 210, 630}, {49, 7, 210, 630}};
  for (const auto& c : cases) {
    EXPECT_EQ(T::coinsPerWord[c.level], c.coins) << c.level;
    EXPECT_EQ(T::smallHintPrice[c.level], c.small) << c.level;
    EXPECT_EQ(T::bigHintPrice[c.level], c.big) << c.level;
  }
  // The reward goes up after runs that grow by one: 3 for one level, 4 for two, 5 for three, 6 for
  // four. The run of sixes ends at level 9, which is why the cases above find 7 at level 10.
  const int coins[10] = {3, 4, 4, 5, 5, 5, 6, 6, 6, 6};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(T::coinsPerWord[i], coins[i]) << i;
  // Five word sets a level put the offset at 5 * level. Level 20 starts after 100 lists, so its
  // set 4 is list 100 + 4 + 1 = 105, the number that the word list names use.
  for (int i = 0; i < 21; ++i) EXPECT_EQ(T::wordListOffset[i], 5 * i) << i;
  EXPECT_EQ(T::wordListOffset[20], 100);
}

TEST(GameTables, Colours) {
  EXPECT_EQ(T::tileColors.size(), 8u);
  // Floats are compared exactly here. That holds because both sides are the same written decimals,
  // with no arithmetic in between; a table worked out at run time would need a tolerance.
  EXPECT_EQ(T::tileColors[0], (T::Colour{0.95f, 0.82f, 0.0f, 1.0f}));
  EXPECT_EQ(T::tileColors[7], (T::Colour{0.13f, 0.37f, 1.0f, 1.0f}));
  // Borders share the index of their fill, so a few entries from inside the table would show rows
  // that had slipped against each other.
  EXPECT_EQ(T::borderColors[3], (T::Colour{0.0f, 0.52f, 0.83f, 1.0f}));
  EXPECT_EQ(T::borderColors[6], (T::Colour{0.75f, 0.0f, 0.65f, 1.0f}));
  EXPECT_EQ(T::neutralBorder, (T::Colour{0.83f, 0.83f, 0.83f, 1.0f}));
  for (int i = 0; i < 8; ++i) {
    // Fill and border must both be fully opaque.
    EXPECT_EQ(T::tileColors[i].a, 1.0f);
    EXPECT_EQ(T::borderColors[i].a, 1.0f);
    // Each border is the darker partner of its fill.
    EXPECT_LT(T::borderColors[i].r + T::borderColors[i].g + T::borderColors[i].b,
              T::tileColors[i].r + T::tileColors[i].g + T::tileColors[i].b)
        << i;
  }
}

// The phrase tables are static, so rows assigned in one test would still be there in the next.
// Clearing on both sides makes the tests independent of their order, and leaves nothing behind for
// tests outside the fixture.
class PhraseTables : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  // Names the four phrase tables one by one; a further table has to be cleared here too, or its
  // rows would carry over.
  static void Forget() {
    T::hintOfferTitles.Clear();
    T::hintOfferNotes.Clear();
    T::packNames.Clear();
    T::praise.Clear();
  }
};

// The state before any screen has opened: a reader gets an empty row or an empty text, not a
// failure, and the log tells which table and language were asked for.
TEST_F(PhraseTables, ReadBeforeAssignmentGivesNothingAndLogs) {
  // Capturing starts before the first read, since the messages come from the reads themselves.
  platform::LogCapture log;
  for (auto* table : {&T::hintOfferTitles, &T::hintOfferNotes, &T::packNames, &T::praise}) {
    for (int k = 0; k < T::kLanguages; ++k) {
      // Three ways to look at a missing row: asking whether it exists, taking the whole row, and
      // taking one phrase of it.
      EXPECT_FALSE(table->HasRow(k));
      EXPECT_TRUE((*table)[k].empty());
      EXPECT_EQ(table->At(k, 0), "");
    }
  }
  // The two messages come from the far ends of the loops, the last table with the last language
  // and the first table with the first, so the name and the number are both seen to vary.
  EXPECT_TRUE(log.Contains("praise: no row for language 6"));
  EXPECT_TRUE(log.Contains("hintOfferTitles: no row for language 0"));
}

TEST_F(PhraseTables, ScreensAssignAllSevenRows) {
  // One call fills two tables, the titles and the notes of the hint panel.
  T::AssignHintPanelRows();
  // The first two titles are alike, because both offers reveal something; the notes at the same
  // positions, one square and one word, tell them apart.
  EXPECT_EQ(T::hintOfferTitles[0], (T::Row{"REVEAL", "REVEAL", "SHUFFLE"}));
  EXPECT_EQ(T::hintOfferTitles[2], (T::Row{"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"}));
  EXPECT_EQ(T::hintOfferNotes[5], (T::Row{"ein Quadrat", "ein Wort", "alle Quadrate"}));
  EXPECT_EQ(T::hintOfferNotes.At(6, 2), "tutti i quadrati");
  // Has to stand before AssignPraiseRows, while the praise table is still empty.
  EXPECT_FALSE(T::praise.HasRow(0)) << "each screen assigns only its own tables";

  T::AssignPraiseRows();
  // Rows differ in length: Spanish, Portuguese and German have five phrases, the others four. Code
  // that picks a phrase must therefore go by the size of the row it reads, not by a common number.
  const size_t sizes[] = {4, 4, 4, 5, 5, 5, 4};
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::praise[k].size(), sizes[k]) << k;
  // back() reaches the last phrase whatever the length of the row, here the fifth in both.
  EXPECT_EQ(T::praise[5].back(), "Super!");
  EXPECT_EQ(T::praise[4].back(), "Bravo!");
  EXPECT_EQ(T::praise.At(3, 0), "¡Excelente!");
  EXPECT_EQ(T::praise.At(1, 2), "Félicitations!");

  T::AssignPackNameRows();
  EXPECT_EQ(T::packNames[2], (T::Row{"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"}));
  EXPECT_EQ(T::packNames[5], (T::Row{"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"}));
  // The shop has four packs and takes their names by position, so a shorter row would leave a pack
  // without a name.
  for (int k = 0; k < T::kLanguages; ++k) EXPECT_EQ(T::packNames[k].size(), 4u);
}

// Like TextCase, but for whole rows of phrases. The table is a reference, so it may be bound
// before or after the rows are assigned, as long as they are there when the comparison reads them.
struct RowsCase {
  const char* name;
  const T::PhraseTable& table;
  T::Rows expected;
};

// Every phrase of every row, as the screens see them once they have assigned their tables.
TEST_F(PhraseTables, EveryRowInLanguageOrder) {
  // These three calls together fill the four tables compared below. Without one of them its tables
  // would give empty rows, and all seven languages would fail.
  T::AssignHintPanelRows();
  T::AssignPraiseRows();
  T::AssignPackNameRows();
  // Within a row the position carries meaning. Titles and notes run in step, offer by offer, and
  // the pack names go from the smallest pack to the largest. Swapping two phrases of a row is
  // therefore a mistake even though the set of words is the same.
  const RowsCase cases[] = {
      {"hintOfferTitles",
       T::hintOfferTitles,
       {{{"REVEAL", "REVEAL", "SHUFFLE"},
         {"DÉVOILER", "DÉVOILER", "MÉLANGER"},
         {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
         {"REVELAR", "REVELAR", "MEZCLAR"},
         {"MOSTRAR", "MOSTRAR", "MISTURAR"},
         {"ZEIGEN", "ZEIGEN", "MISCHEN"},
         {"RIVELARE", "RIVELARE", "MESCOLARE"}}}},
      {"hintOfferNotes",
       T::hintOfferNotes,
       {{{"one square", "one word", "all squares"},
         {"une tuile", "un mot", "toutes les tuiles"},
         {"одну клетку", "одно слово", "все клетки"},
         {"un cuadrado", "una palabra", "todos los cuadrados"},
         {"um quadrado", "uma palavra", "todos os quadrados"},
         {"ein Quadrat", "ein Wort", "alle Quadrate"},
         {"un quadrato", "una parola", "tutti i quadrati"}}}},
      {"packNames",
       T::packNames,
       {{{"SOME COINS", "MORE COINS", "MANY COINS", "FORTUNE"},
         {"BRONZE", "ARGENT", "OR", "FORTUNE"},
         {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"},
         {"UNAS MONEDAS", "MÁS MONEDAS", "MUCHAS MONEDAS", "FORTUNA"},
         {"BRONZE", "PRATA", "OURO", "FORTUNA"},
         {"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"},
         {"BRONZO", "ARGENTO", "ORO", "FORTUNA"}}}},
      {"praise",
       T::praise,
       {{{"Excellent!", "Perfect!", "Well done!", "Good job!"},
         {"Excellent!", "Parfait!", "Félicitations!", "Bravo!"},
         {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
         {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
         {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
         {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Super!"},
         {"Eccellente!", "Perfetto!", "Congratulazioni!", "Bravo!"}}}},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < T::kLanguages; ++k) {
      // Whole rows are compared, so a phrase too many or too few fails as surely as a misspelt
      // one.
      EXPECT_EQ(c.table[k], c.expected[k]) << c.name << " language " << k;
    }
  }
}

// A phrase index past the end of its row gives an empty text, and a language outside 0 to 6 gives
// an empty row.
TEST_F(PhraseTables, OutOfRangeReadsAreSafe) {
  T::AssignPraiseRows();
  platform::LogCapture log;
  EXPECT_EQ(T::praise.At(0, 4), "");  // English has four phrases
  // The same index 4 is valid here, as the Spanish row has a fifth phrase: the limit belongs to
  // the row and not to the table.
  EXPECT_EQ(T::praise.At(3, 4), "¡Qué bien!");
  // The first number past the last language, then the one below the first.
  EXPECT_TRUE(T::praise[7].empty());
  EXPECT_TRUE(T::praise[-1].empty());
  // The message comes from the English read above, whose phrases end at index 3.
  EXPECT_TRUE(log.Contains("no phrase 4"));
}

TEST_F(PhraseTables, ReassigningGivesFreshRowsWithTheSameContent) {
  // A copy of the built-in rows; changing one phrase of it must leave the built-in ones as they
  // are.
  T::Rows custom = T::PackNameRows();
  custom[0][3] = "JACKPOT";
  // Given rows, the call puts those in the table; without an argument, as below, it puts the
  // built-in ones back over them.
  T::AssignPackNameRows(custom);
  EXPECT_EQ(T::packNames.At(0, 3), "JACKPOT");
  T::AssignPackNameRows();
  EXPECT_EQ(T::packNames.At(0, 3), "FORTUNE");
  // Asks the source of the rows and not the table, to show that the edit of the copy did not reach
  // it.
  EXPECT_EQ(T::PackNameRows()[0][3], "FORTUNE");
}

}  // namespace
