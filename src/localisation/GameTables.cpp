/*
 * Holds the game's numbers per level, its tile colours and its interface texts in seven languages.
 * The fixed tables are indexed directly, so the caller's index has to be in range. Phrase lists go
 * another way: a function builds the rows, an Assign call copies them into a PhraseTable, and only
 * then can At or operator[] read them; an earlier read logs an error and gives an empty result.
 * The language order is the same throughout: English, French, Russian, Spanish, Portuguese,
 * German, Italian, as 0 to 6.
 */
#include "localisation/GameTables.h"

#include "platform/core/Log.h"

// Every table below is constinit (literals and constexpr builders only), so it is complete
// before any static initialiser of the program can read it.

namespace {
using Numbers = GameTables::LevelNumbers;

constexpr Numbers MakeCoins() {
  Numbers n{};
  constexpr std::int32_t first[10] = {3, 4, 4, 5, 5, 5, 6, 6, 6, 6};
  // Ten entries come from the list and all later ones are 7: entry 0 is 3, entry 9 is 6, entry 10
  // is 7.
  for (int i = 0; i < GameTables::kLevelEntries; ++i) n[i] = i < 10 ? first[i] : 7;
  return n;
}

// start + step * i up to entry `last`, then the value of `last` for the remaining entries.
constexpr Numbers MakeRising(std::int32_t start, std::int32_t step, int last) {
  Numbers n{};
  // With 60, 10 and 15 the entries run 60, 70, 80 and so on to 210 at entry 15, and stay at 210
  // after it. The index is clamped, not the loop, so every entry gets a value and none is left at
  // zero.
  for (int i = 0; i < GameTables::kLevelEntries; ++i) n[i] = start + step * (i < last ? i : last);
  return n;
}

// Sets aside five list numbers for each level: the offset is 0 for level 0, 5 for level 1 and 100
// for level 20. WordListPath adds the word set (0 to 4) and 1, so level 1 uses numbers 6 to 10 and
// no two levels share one. More than five word sets in a level would run into the next level's
// numbers.
constexpr std::array<std::int32_t, GameTables::kLevels> MakeOffsets() {
  std::array<std::int32_t, GameTables::kLevels> n{};
  for (int i = 0; i < GameTables::kLevels; ++i) n[i] = 5 * i;
  return n;
}

// Lookups return references, so a failed one needs an object that outlives the call. This empty
// row is shared by all of them and is const, so no caller can fill it for the others.
const GameTables::Row& NoRow() {
  static const GameTables::Row row;
  return row;
}
// The counterpart of NoRow for a single phrase: an empty text that lives as long as the program.
const std::string& NoText() {
  static const std::string text;
  return text;
}
}  // namespace

constinit const Numbers GameTables::coinsPerWord = MakeCoins();
constinit const Numbers GameTables::smallHintPrice = MakeRising(60, 10, 15);
// Three times smallHintPrice at each entry: 180 against 60 at the start, 630 against 210 from
// entry 15 on. The two tables are built separately, so a change to one has to be repeated in the
// other to keep that ratio.
constinit const Numbers GameTables::bigHintPrice = MakeRising(180, 30, 15);
constinit const std::array<std::int32_t, GameTables::kLevels> GameTables::wordListOffset =
    MakeOffsets();

// Components run from 0 to 1, and the last one is 1 in each entry.
constinit const std::array<GameTables::Colour, 8> GameTables::tileColors = {{
    {0.95f, 0.82f, 0.0f, 1.0f},
    {1.0f, 0.32f, 0.0f, 1.0f},
    {0.52f, 0.25f, 1.0f, 1.0f},
    {0.33f, 0.76f, 1.0f, 1.0f},
    {0.0f, 0.8f, 0.29f, 1.0f},
    {0.97f, 0.63f, 0.03f, 1.0f},
    {1.0f, 0.0f, 0.85f, 1.0f},
    {0.13f, 0.37f, 1.0f, 1.0f},
}};
// Each entry is a darker shade of the tile colour at the same index, so the two tables must keep
// the same order and length.
constinit const std::array<GameTables::Colour, 8> GameTables::borderColors = {{
    {0.91f, 0.63f, 0.04f, 1.0f},
    {0.78f, 0.18f, 0.0f, 1.0f},
    {0.29f, 0.07f, 0.69f, 1.0f},
    {0.0f, 0.52f, 0.83f, 1.0f},
    {0.0f, 0.56f, 0.2f, 1.0f},
    {0.82f, 0.45f, 0.0f, 1.0f},
    {0.75f, 0.0f, 0.65f, 1.0f},
    {0.02f, 0.22f, 0.74f, 1.0f},
}};
// Equal red, green and blue give a light grey, which stands outside the eight indexed pairs.
constinit const GameTables::Colour GameTables::neutralBorder = {0.83f, 0.83f, 0.83f, 1.0f};

// The position of an entry is its language index, here and in the text tables below. Adjacent
// literals join in C++, so a lost comma would merge two languages into one entry and move all
// later ones down by one. The letters outside ASCII take several bytes, so a byte length is not a
// letter count: "решено" has six letters in twelve bytes.
constinit const GameTables::Text GameTables::solvedLabel = {
    "solved", "complété", "решено", "resuelto", "resolvido", "gelöst", "risolto",
};
// French, Spanish and Portuguese share a word, but each still needs its own entry, because the
// position picks the language.
constinit const GameTables::Text GameTables::ofWord = {
    "of", "de", "из", "de", "de", "von", "di",
};
// Part of the resource names and not a text to translate. Spanish is "sp" and German is "ge" here;
// changing them to other codes would make WordListPath name different resources.
constinit const GameTables::Text GameTables::wordListCode = {
    "en", "fr", "ru", "sp", "pt", "ge", "it",
};
// The first letter of each wordListCode entry with a colon. The seven letters differ, so a key
// stands for one language only.
constinit const GameTables::Text GameTables::sourceKey = {
    "e:", "f:", "r:", "s:", "p:", "g:", "i:",
};
constinit const GameTables::Text GameTables::play = {
    "PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIELEN", "GIOCARE",
};
constinit const GameTables::Text GameTables::languageLabel = {
    "language", "langue", "язык", "lengua", "língua", "Sprache", "lingua",
};
// French, Spanish, Portuguese and German address the player formally here, Russian and Italian
// informally; exportExplanation does the same.
constinit const GameTables::Text GameTables::chooseTileSize = {
    "choose the size of the game tiles",
    "choisissez la taille des tuiles de jeu",
    "выбери размер игровых плиток",
    "elija el tamaño de las fichas del juego",
    "escolha o tamanho das peças do jogo",
    "wählen Sie die Größe der Spielsteine",
    "scegli la dimensione delle piastrelle di gioco",
};
constinit const GameTables::Text GameTables::standardTiles = {
    "standard", "standard", "стандартный", "estándar", "padrão", "standard", "standard",
};
constinit const GameTables::Text GameTables::bigTiles = {
    "big", "grand", "большой", "grande", "grande", "groß", "grande",
};
// Read the entries across, not down: the first line holds languages 0 to 3 and the second 4 to 6.
// The columns are only layout, and the same goes for the other tables set out this way.
constinit const GameTables::Text GameTables::chooseLevel = {
    "choose level",     "choisir un niveau", "выбери уровень",       "elegir el nivel",
    "escolher o nível", "Level wählen",      "scegliere il livello",
};
constinit const GameTables::Text GameTables::level = {
    "level", "niveau", "уровень", "nivel", "nível", "Level", "livello",
};
constinit const GameTables::Text GameTables::help = {
    "HELP", "AIDE", "ПОДСКАЗКА", "AYUDA", "AJUDA", "HILFE", "AIUTO",
};
constinit const GameTables::Text GameTables::freeOffer = {
    "free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis",
};
constinit const GameTables::Text GameTables::next = {
    "NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE",
};
// The title that ShopWindow writes. The Portuguese entry speaks of credits where the other six
// speak of coins.
constinit const GameTables::Text GameTables::getCoins = {
    "GET COINS",         "OBTENIR DES PIÈCES", "ЕЩЕ МОНЕТ",       "OBTENER MONEDAS",
    "ADQUIRIR CRÉDITOS", "MÜNZEN HOLEN",       "RICEVERE MONETE",
};
// Purchaser::OnInitialized adds a space and the store's price, so the entries carry no space at
// the end.
constinit const GameTables::Text GameTables::pricePrefix = {
    "for", "pour", "за", "por", "por", "für", "per",
};
// The title of ThankYouWindow, with thanksForPurchase as its message. The entries are not literal
// translations: the Portuguese one congratulates the player.
constinit const GameTables::Text GameTables::success = {
    "SUCCESS", "SUCCÈS", "УСПЕШНО", "ÉXITO", "PARABÉNS", "ERFOLG", "SUCCESSO",
};
constinit const GameTables::Text GameTables::thanksForPurchase = {
    "Thank you for your purchase",   "Merci pour votre achat", "Спасибо за покупку",
    "Gracias por su compra",         "Obrigado pela compra",   "Vielen Dank für Ihren Kauf",
    "Grazie per il vostro acquisto",
};
// The title of PurchaseProblemWindow, with purchasesDisabled as its message.
constinit const GameTables::Text GameTables::cancelled = {
    "CANCELLED", "ANNULÉ", "ОТМЕНА", "ANULADO", "CANCELADO", "STORNIERT", "ANNULLATO",
};
// The window shows this one message whatever kept the purchase from starting, so it names no
// particular cause. The Russian entry says only that the shop is unavailable.
constinit const GameTables::Text GameTables::purchasesDisabled = {
    "In-app purchases are disabled",
    "Les achats internes sont hors service",
    "Магазин недоступен",
    "Las compras están fuera de servicio",
    "Compras internas estão desativadas",
    "In-app-Kauf nicht aktiviert",
    "Gli acquisti interni sono disattivati",
};
// The Russian entry is written in Cyrillic letters. It looks like the others but has different
// bytes, so comparing a label with the Latin "ok" would fail for Russian.
constinit const GameTables::Text GameTables::ok = {
    "ok", "ok", "ок", "ok", "ok", "ok", "ok",
};
constinit const GameTables::Text GameTables::rules = {
    "RULES", "RÈGLES", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO",
};
// Each language has three paragraphs parted by an empty line, the "\n\n" inside the text. The
// source lines break elsewhere, so the end of a source line is not a line break on screen; only
// the comma after the last piece ends a language. A piece that stops between two words has to keep
// its closing space, or the words would run together.
constinit const GameTables::Text GameTables::rulesText = {
    "Find all words using the photo as a hint.\n\nTap the photo to zoom in for a closer "
    "look.\n\nTiles with numbers suggest the number of letters in a word.",
    "Trouver tous les mots en utilisant l'image comme indice.\n\nAppuyez sur la photo pour la voir "
    "de plus près.\n\nLes carreaux avec des chiffres indiquent le nombre de lettres dans le mot.",
    "Найди все слова, используя фотографию для подсказки.\n\nНажми на фотографию, чтобы ее "
    "увеличить.\n\nПлитки с цифрами подсказывают количество букв в слове.",
    "Buscar todas las palabras usando la foto como pista.\n\nToque la fotografía para verla "
    "más grande.\n\nLas fichas con números indican el número de letras en una palabra.",
    "Encontre todas as palavras usando a foto como dica.\n\nClique na foto para "
    "ampliá-la.\n\nPeças com números sugerem o número de letras na palavra.",
    "Finden Sie alle Wörter mit dem Foto als Hinweis.\n\nTippen Sie auf das Foto, um es zu "
    "vergrößern.\n\nSpielsteine mit Zahlen zeigen die Anzahl der Buchstaben in einem Wort.",
    "Trova tutte le parole usando la foto come suggerimento.\n\nTocca la foto per "
    "ingrandirla.\n\nLe tessere con i numeri suggeriscono il numero di lettere in una parola.",
};
constinit const GameTables::Text GameTables::rate = {
    "RATE", "ÉVALUER", "ОТЗЫВ", "VALORAR", "AVALIAR", "BEWERTEN", "VALUTARE",
};
// One paragraph per language, joined from several literals like rulesText. It ends in a question
// asking whether a few minutes are too much, and rateYes and rateNo are worded as the replies to
// it, so the three tables have to be changed together.
constinit const GameTables::Text GameTables::rateInvitation = {
    "We have been working on this game for more than four months and we continue to work on it. "
    "We care about the quality of our content. Is it really too much to ask for a few minutes of "
    "your time to rate the game on Google Play?",
    "Nous travaillons et continuons à travailler sur ce jeu depuis plus de quatre mois, la qualité "
    "de notre contenu est importante pour nous. Est-ce vraiment trop vous demander que de passer "
    "quelques minutes de votre temps à évaluer le jeu sur Google Play?",
    "Мы работали и продолжаем работать над этой игрой уже больше четырех месяцев, нам важно "
    "качество нашего контента, неужели вам жалко потратить несколько минут вашего времени на то, "
    "чтобы оценить игру в Google Play?",
    "Hemos estado trabajando y seguimos trabajando en este juego durante más de cuatro meses, la "
    "calidad de nuestro contenido es importante para nosotros, ¿de verdad es mucho pedir que "
    "dediques unos minutos de tu tiempo a valorar el juego en Google Play?",
    "Trabalhamos e continuamos a trabalhar neste jogo há mais de quatro meses, a qualidade do "
    "nosso conteúdo é importante para nós. Será pedir muito que gaste alguns minutos do seu tempo "
    "a avaliar este jogo no Google Play?",
    "Wir haben mehr als vier Monate an diesem Spiel gearbeitet und arbeiten weiter daran. Die "
    "Qualität unserer Inhalte ist uns wichtig. Ist es wirklich zu viel verlangt, sich ein paar "
    "Minuten Zeit zu nehmen und das Spiel bei Google Play zu bewerten?",
    "Abbiamo lavorato e continuiamo a lavorare su questo gioco per più di quattro mesi, la qualità "
    "dei nostri contenuti è importante per noi, ti dispiace davvero dedicare qualche minuto del "
    "tuo tempo a valutare il gioco su Google Play?",
};
// These entries open with "No" and yet are the player's consent: no, it is not too much to ask, so
// the game will be rated. Go by the table's name and not by the first word when tying a button to
// it.
constinit const GameTables::Text GameTables::rateYes = {
    "No, a few minutes is not too much",
    "Non, quelques minutes, ce n'est pas trop",
    "Нет, пару минут не жалко",
    "No, un par de minutos no es mucho pedir",
    "Não, uns minutos não é pedir muito",
    "Nein, das ist nicht zu viel verlangt",
    "No, un paio di minuti non mi pesano",
};
// The refusal, which answers that the time asked for is indeed too much.
constinit const GameTables::Text GameTables::rateNo = {
    "Two whole minutes? Of course it is!",       "Deux minutes? Bien sûr que c'est trop!",
    "Целых две минуты? Конечно, жалко!",         "¿Dos minutos enteros? ¡Claro que es mucho!",
    "Dois minutos? Claro que é pedir muito!",    "Zwei ganze Minuten? Viel zu viel!",
    "Due minuti interi? Certo che mi dispiace!",
};
constinit const GameTables::Text GameTables::moreGames = {
    "Our other games",       "Nos autres jeux",     "Наши другие игры",
    "Nuestros otros juegos", "Nossos outros jogos", "Unsere anderen Spiele",
    "I nostri altri giochi",
};
constinit const GameTables::Text GameTables::credits = {
    "Credits", "Crédits", "Авторы", "Créditos", "Créditos", "Mitwirkende", "Riconoscimenti",
};
constinit const GameTables::Text GameTables::pleaseWait = {
    "please wait...",         "veuillez patienter...", "пожалуйста, подождите...",
    "por favor, espere...",   "por favor aguarde...",  "bitte warten Sie...",
    "vi prego, aspettate...",
};
// Set out two to a line: languages 0 and 1, then 2 and 3, then 4 and 5, with Italian alone at the
// end.
constinit const GameTables::Text GameTables::notEnoughCoins = {
    "Not enough coins",     "Pas assez de pièces",
    "Недостаточно монет",   "No tienes suficientes monedas",
    "Moedas insuficientes", "Nicht genug Münzen",
    "Monete insufficienti",
};
constinit const GameTables::Text GameTables::wordSetDone = {
    "Well done!", "Bravo !", "Отлично!", "¡Muy bien!", "Muito bem!", "Gut gemacht!", "Ben fatto!",
};
constinit const GameTables::Text GameTables::reset = {
    "RESET", "RÉINITIALISER", "ОЧИСТИТЬ", "REINICIAR", "RESETAR", "ZURÜCKSETZEN", "AZZERA",
};
// The English, French and Russian entries carry their own line break; the other four are a single
// line, so a label has to cope with both forms.
constinit const GameTables::Text GameTables::eraseWarning = {
    "All progress\nwill be erased!",     "Tout progrès\nsera effacé!",
    "Все уровни\nбудут очищены!",        "¡Todo progreso será borrado!",
    "Todo progresso será apagado!",      "Alle Fortschritte werden gelöscht!",
    "Tutti i livelli saranno azzerati!",
};
constinit const GameTables::Text GameTables::accessibility = {
    "Accessibility",  "Accessibilité",    "Доступность",   "Accesibilidad",
    "Acessibilidade", "Barrierefreiheit", "Accessibilità",
};
constinit const GameTables::Text GameTables::largeText = {
    "Large text",   "Grand texte",   "Крупный текст", "Texto grande",
    "Texto grande", "Große Schrift", "Testo grande",
};
constinit const GameTables::Text GameTables::highContrast = {
    "High contrast",  "Contraste élevé", "Высокий контраст",  "Alto contraste",
    "Alto contraste", "Hoher Kontrast",  "Contrasto elevato",
};
constinit const GameTables::Text GameTables::reducedMotion = {
    "Reduce motion",     "Réduire les animations", "Меньше анимации",  "Reducir el movimiento",
    "Reduzir movimento", "Bewegung reduzieren",    "Riduci movimento",
};
// Sends the player to the reset on the start screen. The Portuguese entry quotes the word from the
// reset table, "RESETAR", so a new wording there has to be repeated here.
constinit const GameTables::Text GameTables::gameComplete = {
    "You have solved every level! Reset your progress on the start screen to play again.",
    "Vous avez résolu tous les niveaux! Réinitialisez votre progression sur l'écran d'accueil "
    "pour rejouer.",
    "Все уровни пройдены! Чтобы сыграть снова, очисти прогресс на стартовом экране.",
    "¡Ha resuelto todos los niveles! Reinicie su progreso en la pantalla de inicio para volver a "
    "jugar.",
    "Resolveu todos os níveis! Para voltar a jogar, toque em RESETAR no ecrã inicial.",
    "Sie haben alle Levels gelöst! Setzen Sie Ihren Fortschritt auf dem Startbildschirm zurück, "
    "um erneut zu spielen.",
    "Hai risolto tutti i livelli! Azzera i tuoi progressi nella schermata iniziale per giocare di "
    "nuovo.",
};

// Each language is named in itself and not in the interface language, so players can find their
// own whatever is set now. The index is therefore the language being named.
constinit const GameTables::Text GameTables::languageNames = {
    "English", "Français", "Русский", "Español", "Português", "Deutsch", "Italiano",
};
constinit const GameTables::Text GameTables::exportProgress = {
    "Export progress",    "Exporter la progression", "Экспорт прогресса", "Exportar progreso",
    "Exportar progresso", "Fortschritt exportieren", "Esporta progressi",
};
constinit const GameTables::Text GameTables::importProgress = {
    "Import progress",    "Importer la progression", "Импорт прогресса",  "Importar progreso",
    "Importar progresso", "Fortschritt importieren", "Importa progressi",
};
constinit const GameTables::Text GameTables::exportTitle = {
    "Your progress code",          "Votre code de progression", "Код твоего прогресса",
    "Su código de progreso",       "O seu código de progresso", "Ihr Fortschrittscode",
    "Il tuo codice dei progressi",
};
// Each entry quotes the importProgress text of its language word for word, so that the player can
// find that choice on the other device; a new wording there has to be copied here. The file name
// is the same in all seven entries and again in importNoFile, and is not to be translated.
constinit const GameTables::Text GameTables::exportExplanation = {
    "Keep this code or the file brivolan-progress.txt. On your new phone or browser, choose "
    "Import progress to carry on where you left off.",
    "Gardez ce code ou le fichier brivolan-progress.txt. Sur votre nouveau téléphone ou "
    "navigateur, choisissez « Importer la progression » pour reprendre là où vous en étiez.",
    "Сохрани этот код или файл brivolan-progress.txt. На новом телефоне или в другом браузере "
    "выбери «Импорт прогресса», чтобы продолжить с того же места.",
    "Guarde este código o el archivo brivolan-progress.txt. En su nuevo teléfono o navegador, "
    "elija «Importar progreso» para seguir donde lo dejó.",
    "Guarde este código ou o ficheiro brivolan-progress.txt. No novo telemóvel ou navegador, "
    "escolha «Importar progresso» para continuar onde parou.",
    "Bewahren Sie diesen Code oder die Datei brivolan-progress.txt auf. Wählen Sie auf dem neuen "
    "Handy oder im neuen Browser „Fortschritt importieren“, um dort weiterzuspielen.",
    "Conserva questo codice o il file brivolan-progress.txt. Sul nuovo telefono o browser scegli "
    "«Importa progressi» per continuare da dove eri rimasto.",
};
constinit const GameTables::Text GameTables::codeCopied = {
    "Code copied to the clipboard",
    "Code copié dans le presse-papiers",
    "Код скопирован в буфер обмена",
    "Código copiado al portapapeles",
    "Código copiado para a área de transferência",
    "Code in die Zwischenablage kopiert",
    "Codice copiato negli appunti",
};
// Ends in a colon because the levels it announces are to follow; the text itself holds no number
// or placeholder.
constinit const GameTables::Text GameTables::importHolds = {
    "This code holds these completed levels:",
    "Ce code contient ces niveaux terminés :",
    "В этом коде пройдены уровни:",
    "Este código contiene estos niveles completados:",
    "Este código contém estes níveis concluídos:",
    "Dieser Code enthält diese abgeschlossenen Level:",
    "Questo codice contiene questi livelli completati:",
};
constinit const GameTables::Text GameTables::coinsLabel = {
    "Coins", "Pièces", "Монеты", "Monedas", "Moedas", "Münzen", "Monete",
};
constinit const GameTables::Text GameTables::replaceProgress = {
    "Replace your progress?",       "Remplacer votre progression ?", "Заменить твой прогресс?",
    "¿Reemplazar su progreso?",     "Substituir o seu progresso?",   "Ihren Fortschritt ersetzen?",
    "Sostituire i tuoi progressi?",
};
constinit const GameTables::Text GameTables::importDone = {
    "Progress imported!",   "Progression importée !", "Прогресс перенесён!",
    "¡Progreso importado!", "Progresso importado!",   "Fortschritt importiert!",
    "Progressi importati!",
};
// Promises that nothing was changed, so it suits only a code that is turned down before any
// progress is overwritten.
constinit const GameTables::Text GameTables::importDamaged = {
    "This code is damaged. Nothing was changed.",
    "Ce code est endommagé. Rien n'a été modifié.",
    "Код повреждён. Ничего не изменилось.",
    "El código está dañado. No se ha cambiado nada.",
    "O código está danificado. Nada foi alterado.",
    "Der Code ist beschädigt. Es wurde nichts geändert.",
    "Il codice è danneggiato. Non è cambiato nulla.",
};
// Makes the same promise for a failed save: the earlier progress must still be in place when this
// is shown.
constinit const GameTables::Text GameTables::importFailed = {
    "The progress could not be saved. Nothing was changed.",
    "La progression n'a pas pu être enregistrée. Rien n'a été modifié.",
    "Не удалось сохранить прогресс. Ничего не изменилось.",
    "No se pudo guardar el progreso. No se ha cambiado nada.",
    "Não foi possível guardar o progresso. Nada foi alterado.",
    "Der Fortschritt konnte nicht gespeichert werden. Es wurde nichts geändert.",
    "Impossibile salvare i progressi. Non è cambiato nulla.",
};
// Ends in a colon, as the folder is to follow it. The file name has to stay the same as in
// exportExplanation, or the player would look for a file of another name.
constinit const GameTables::Text GameTables::importNoFile = {
    "No code found. Put the file brivolan-progress.txt in this folder:",
    "Aucun code trouvé. Placez le fichier brivolan-progress.txt dans ce dossier :",
    "Код не найден. Положи файл brivolan-progress.txt в эту папку:",
    "No se encontró ningún código. Ponga el archivo brivolan-progress.txt en esta carpeta:",
    "Nenhum código encontrado. Coloque o ficheiro brivolan-progress.txt nesta pasta:",
    "Kein Code gefunden. Legen Sie die Datei brivolan-progress.txt in diesen Ordner:",
    "Nessun codice trovato. Metti il file brivolan-progress.txt in questa cartella:",
};
constinit const GameTables::Text GameTables::pasteCodeHint = {
    "Paste your progress code here",
    "Collez ici votre code de progression",
    "Вставь сюда код прогресса",
    "Pegue aquí su código de progreso",
    "Cole aqui o seu código de progresso",
    "Fügen Sie hier Ihren Fortschrittscode ein",
    "Incolla qui il tuo codice dei progressi",
};
constinit const GameTables::Text GameTables::chooseFile = {
    "Choose file",       "Choisir un fichier", "Выбрать файл", "Elegir archivo",
    "Escolher ficheiro", "Datei wählen",       "Scegli file",
};

// These four tables are not const, unlike the ones above: their rows arrive at run time through
// Assign. The string given here is the name that the error lines print, so it should match the
// member's name.
constinit GameTables::PhraseTable GameTables::hintOfferTitles{"hintOfferTitles"};
constinit GameTables::PhraseTable GameTables::hintOfferNotes{"hintOfferNotes"};
constinit GameTables::PhraseTable GameTables::packNames{"packNames"};
constinit GameTables::PhraseTable GameTables::praise{"praise"};

// The phrase rows are built on first use, so no static initialiser depends on their order.
const GameTables::Rows& GameTables::HintOfferTitleRows() {
  // Three offers in each language. Positions 0 and 1 have the same title and differ only in the
  // note that HintOfferNoteRows gives for the same position: "REVEAL" goes with "one square" and
  // then with "one word", "SHUFFLE" with "all squares".
  static const Rows rows = {{
      {"REVEAL", "REVEAL", "SHUFFLE"},
      {"DÉVOILER", "DÉVOILER", "MÉLANGER"},
      {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
      {"REVELAR", "REVELAR", "MEZCLAR"},
      {"MOSTRAR", "MOSTRAR", "MISTURAR"},
      {"ZEIGEN", "ZEIGEN", "MISCHEN"},
      {"RIVELARE", "RIVELARE", "MESCOLARE"},
  }};
  return rows;
}

const GameTables::Rows& GameTables::HintOfferNoteRows() {
  // Kept in step with HintOfferTitleRows by position; moving a note without its title would
  // describe the wrong offer.
  static const Rows rows = {{
      {"one square", "one word", "all squares"},
      {"une tuile", "un mot", "toutes les tuiles"},
      {"одну клетку", "одно слово", "все клетки"},
      {"un cuadrado", "una palabra", "todos los cuadrados"},
      {"um quadrado", "uma palavra", "todos os quadrados"},
      {"ein Quadrat", "ein Wort", "alle Quadrate"},
      {"un quadrato", "una parola", "tutti i quadrati"},
  }};
  return rows;
}

const GameTables::Rows& GameTables::PackNameRows() {
  // Four names per language, in the order of the pack labels that ShopWindow fills: At(1, 2) is
  // the French name of the third pack, "OR". French, Portuguese and Italian name metals where the
  // others name amounts, so the entries of one column are not translations of each other.
  static const Rows rows = {{
      {"SOME COINS", "MORE COINS", "MANY COINS", "FORTUNE"},
      {"BRONZE", "ARGENT", "OR", "FORTUNE"},
      {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"},
      {"UNAS MONEDAS", "MÁS MONEDAS", "MUCHAS MONEDAS", "FORTUNA"},
      {"BRONZE", "PRATA", "OURO", "FORTUNA"},
      {"EINIGE MÜNZEN", "MEHR MÜNZEN", "VIELE MÜNZEN", "VERMÖGEN"},
      {"BRONZO", "ARGENTO", "ORO", "FORTUNA"},
  }};
  return rows;
}

const GameTables::Rows& GameTables::PraiseRows() {
  // The rows differ in length: Spanish, Portuguese and German have five phrases, the other four
  // languages have four. A position must be chosen from the size of the row in use; position 4 is
  // "¡Qué bien!" in Spanish but gives an empty text and an error line in English.
  static const Rows rows = {{
      {"Excellent!", "Perfect!", "Well done!", "Good job!"},
      {"Excellent!", "Parfait!", "Félicitations!", "Bravo!"},
      {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
      {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
      {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
      {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Super!"},
      {"Eccellente!", "Perfetto!", "Congratulazioni!", "Bravo!"},
  }};
  return rows;
}

// Fills both tables in one call, so that a title is not available without its note.
void GameTables::AssignHintPanelRows() {
  hintOfferTitles.Assign(HintOfferTitleRows());
  hintOfferNotes.Assign(HintOfferNoteRows());
}
void GameTables::AssignPraiseRows() {
  praise.Assign(PraiseRows());
}
// Takes its rows from the caller, while the other two Assign functions always use the built-in
// ones.
void GameTables::AssignPackNameRows(const Rows& rows) {
  packNames.Assign(rows);
}

void GameTables::PhraseTable::Assign(const Rows& rows) {
  // A copy, so the table does not depend on the caller's rows afterwards. Assigning again replaces
  // all languages at once and is harmless when the rows are the same.
  rows_ = rows;
  // Marks each language as present, even one whose row is empty: such a row is then reported by At
  // as a missing phrase, not as a missing row.
  present_.fill(true);
}

// Puts the table back to having no rows, so that reads are reported again until the next Assign.
void GameTables::PhraseTable::Clear() {
  rows_ = Rows{};
  present_.fill(false);
}

bool GameTables::PhraseTable::HasRow(int language) const {
  // The range is tested first, because present_ may only be indexed with 0 to kLanguages - 1. A
  // language out of range therefore counts as having no row.
  return language >= 0 && language < kLanguages && present_[language];
}

const GameTables::Row& GameTables::PhraseTable::operator[](int language) const {
  // The reference points into the table itself, so it should not be kept across a later Assign or
  // Clear.
  if (HasRow(language)) return rows_[language];
  platform::Log::Error(std::string(name_) + ": no row for language " + std::to_string(language) +
                       " (read before its screen assigned the rows)");
  // The caller gets an empty row and can still ask for its size or loop over it, but must not
  // index it.
  return NoRow();
}

// Goes through operator[], so a missing row is logged there and arrives here as an empty one, in
// which no position is valid. The caller gets a text to show in each case, if only an empty one.
const std::string& GameTables::PhraseTable::At(int language, int position) const {
  const Row& row = (*this)[language];
  if (position >= 0 && static_cast<size_t>(position) < row.size()) return row[position];
  // Logs only when the row exists and the position is wrong; otherwise operator[] has logged the
  // missing row already and one mistake would give two lines.
  if (HasRow(language))
    platform::Log::Error(std::string(name_) + ": no phrase " + std::to_string(position) +
                         " in the row of language " + std::to_string(language));
  return NoText();
}
