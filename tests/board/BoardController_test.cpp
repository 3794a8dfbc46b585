// The board controller and the word-length tiles on the game's own board scene: solving, a
// rebuilt board, the end of a word set and of a level, and the word lists it cannot use.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BoardFixture.h"
#include "board/BoardLayout.h"
#include "board/PurchaseSignals.h"
#include "board/VictoryTexts.h"
#include "localisation/GameTables.h"
#include "platform/core/Log.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Layout.h"
#include "windows/ClickSound.h"

using namespace boardtest;

namespace {
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
platform::GameObject* Object(const char* name) {
  return platform::FindObject(name);
}
bool Active(const char* name) {
  auto* o = platform::FindObject(name);  // only active objects are found
  return o != nullptr;
}
}  // namespace

TEST_F(BoardTest, ASolvedWordPaysTheLevelRewardAndClearsEverySelection) {
  scenes::SetStartSelection(3, 0, 0);
  WriteWords("CAT,TAC,DOG", 3, 0);
  Load();
  ASSERT_TRUE(board()->built());
  auto cat = TilesOf(0);
  auto tac = TilesOf(1);
  Press(tac[2]);  // the C of the other word: the text stays "C", and this C is what leaves
  Press(cat[1]);
  Press(cat[2]);
  EXPECT_EQ(text()->assembledText->text, "CAT");
  Frame();

  SaveRecord saved = Saved();
  EXPECT_EQ(saved.coins, 180 + GameTables::coinsPerWord[3]);
  EXPECT_EQ(saved.solvedWords[0], (std::vector<std::int32_t>{0}));
  EXPECT_EQ(board()->coinsText->text, std::to_string(180 + GameTables::coinsPerWord[3]));
  EXPECT_EQ(board()->solvedCount, 1);
  EXPECT_EQ(text()->words[0], BoardController::kSolvedMarker);
  EXPECT_TRUE(text()->selection.empty());
  EXPECT_EQ(text()->assembledText->text, "");
  EXPECT_EQ(WordLengthTiles::chosenWord, -1);
  for (auto* o : board()->tiles) {
    auto* p = Tile(o);
    EXPECT_FALSE(p->selected);
    // The solved word's letter tiles are used up; its slot shows the word and the solved mark.
    EXPECT_EQ(p->solved(), p->wordIndex == 0);
    EXPECT_EQ(p->background->color, platform::Color::White());
    EXPECT_GE(platform::ContrastRatio(p->label->color, p->background->color), 4.5f);
    // The solved word's letter tiles lose their outline as they leave; the others keep it.
    if (p->wordIndex == 0 && p->kind == "text")
      EXPECT_EQ(p->border->outline, 0.f);
    else
      EXPECT_EQ(p->border->color, TileColor(GameTables::neutralBorder));
  }
  for (auto* p : TilesOf(0, true))
    EXPECT_FALSE(p->gameObject()->GetComponent<platform::Button>()->interactable);
  // The letter tiles leave; the word's slot spells it, the others stay empty.
  for (auto* p : TilesOf(0))
    EXPECT_EQ(p->gameObject()->GetComponent<platform::Animation>()->lastPlayed(), p->clips[1]);
  EXPECT_EQ(slots()->SlotText(0), "CAT");
  EXPECT_EQ(slots()->SlotText(1), "___");
  EXPECT_EQ(slots()->SolvedCount(), 1);
  EXPECT_FALSE(Pressable(tac[2]));
  EXPECT_TRUE(Pressable(cat[0]));  // CAT's own C, not pressed, is TAC's now
  EXPECT_EQ(Labels(TilesOf(1)), (std::vector<std::string>{"T", "A", "C"}));
  EXPECT_EQ(board()->progressText->text, "solved 0 of 5\n1 of 3");
  // The solved clip takes the pressed tiles off the board.
  engine.Advance(1.0);
  EXPECT_FALSE(tac[2]->gameObject()->activeSelf());
  EXPECT_TRUE(cat[0]->gameObject()->activeSelf());
  EXPECT_TRUE(tac[0]->gameObject()->activeSelf());
}

TEST_F(BoardTest, ARebuiltBoardRetiresTheWordsAlreadySolved) {
  SaveRecord record;
  // 9 and -1 are no word indexes of this list: a damaged record, ignored where it is read.
  record.solvedWords[0] = {2, 9, 0, -1};
  record.wordSet[0] = 1;
  WriteSave(record);
  WriteWords("CAT,DOG,SUN,BEE", 0, 1);
  Load();
  ASSERT_TRUE(board()->built());
  for (int w : {0, 2})
    for (auto* p : TilesOf(w)) EXPECT_FALSE(p->gameObject()->activeSelf()) << "word " << w;
  for (int w : {1, 3})
    for (auto* p : TilesOf(w, true)) EXPECT_TRUE(p->gameObject()->activeSelf()) << "word " << w;
  // The solved words' slots stay on the board, spelling them.
  EXPECT_EQ(slots()->SlotText(0), "CAT");
  EXPECT_EQ(slots()->SlotText(1), "___");
  EXPECT_EQ(slots()->SlotText(2), "SUN");
  for (auto* p : TilesOf(0, true)) {
    if (p->kind == "image") {
      EXPECT_TRUE(p->gameObject()->activeSelf());
    }
  }
  EXPECT_EQ(text()->words, (std::vector<std::string>{"ррбрр", "DOG", "ррбрр", "BEE"}));
  EXPECT_EQ(board()->solvedCount, 2);
  EXPECT_EQ(board()->progressText->text, "solved 1 of 5\n2 of 4");

  // A solved word never matches again.
  text()->assembledText->text = "CAT";
  Frame();
  EXPECT_EQ(Saved().coins, 180);
  // The other two finish the word set although the record holds four entries.
  text()->assembledText->text = "";
  Solve(1);
  Solve(3);
  EXPECT_EQ(Saved().wordSet[0], 2);
}

TEST_F(BoardTest, TheProgressLineCountsWordSetsAndWords) {
  WriteWords("CAT,DOG,SUN,BEE");
  Load();
  EXPECT_EQ(board()->progressText->text, "solved 0 of 5\n0 of 4");
  EXPECT_EQ(board()->levelTitle->text, "LEVEL 1");
  EXPECT_EQ(board()->coinsText->text, "180");
  EXPECT_TRUE(Active("RulesWindow"));  // the first word set of the first level
}

TEST_F(BoardTest, TheRulesWindowOpensOnTheFirstWordSetOfTheFirstLevelOnly) {
  struct Case {
    int level, set;
    bool open;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    scenes::SetStartSelection(c.level, 0, 0);
    SaveRecord record;
    record.wordSet[0] = c.set;
    WriteSave(record);
    WriteWords("CAT", c.level, c.set);
    Load();
    EXPECT_EQ(Active("RulesWindow"), c.open) << c.level << "/" << c.set;
  }
}

TEST_F(BoardTest, TheGridFollowsTheTileSize) {
  WriteWords("CAT");
  for (int size : {0, 1}) {
    scenes::SetStartSelection(0, 0, size);
    Load();
    engine.Layout();
    auto* grid = board()->letterGrid->GetComponent<platform::GridLayoutGroup>();
    // Big tiles are bigger than the largest standard ones.
    EXPECT_EQ(grid->cellSize.x >= BoardLayout::kSmallestBigTile, size == 1);
    EXPECT_GE(grid->cellSize.x, BoardLayout::kSmallestTile);
    // The big templates give bigger labels.
    EXPECT_EQ(TilesOf(0)[0]->label->fontSize > 100, size == 1);
  }
}

TEST(TimeADS, InterstitialsFollowTheWordCountTable) {
  struct Case {
    int words;
    std::vector<int> due;
  };
  const Case cases[] = {
      {1, {3, 6, 9, 12}}, {2, {3, 6, 9, 12}}, {3, {2}},    {4, {3}},       {5, {3}},
      {6, {3}},           {7, {3, 6}},        {8, {3, 6}}, {9, {3, 5, 8}}, {10, {3, 6, 9, 12}},
      {14, {3, 6, 9, 12}}};
  for (const Case& c : cases)
    for (int solved = 0; solved <= 14; ++solved) {
      const bool expected = std::find(c.due.begin(), c.due.end(), solved) != c.due.end();
      EXPECT_EQ(BoardController::InterstitialDue(c.words, solved), expected)
          << c.words << " words, " << solved;
    }
}

TEST_F(BoardTest, TheLastWordOfAWordSetLoadsTheNextOneTwoSecondsLater) {
  SaveRecord record;
  record.wordSet[0] = 2;
  record.smallHintWords[0] = {1};
  record.smallHintReach[0] = {0};
  WriteSave(record);
  WriteWords("CAT,DOG", 0, 2);
  WriteWords("SUN,SEA", 0, 3);
  Load();
  Solve(0);
  EXPECT_EQ(Saved().wordSet[0], 2);
  Solve(1);

  SaveRecord saved = Saved();
  EXPECT_EQ(saved.wordSet[0], 3);
  EXPECT_EQ(saved.completedLevels[0], 0);
  EXPECT_TRUE(saved.solvedWords[0].empty());
  EXPECT_TRUE(saved.smallHintWords[0].empty());
  EXPECT_TRUE(saved.smallHintReach[0].empty());
  EXPECT_TRUE(saved.decoys[0].empty());
  EXPECT_TRUE(Active("HidePanels"));
  EXPECT_TRUE(Active("PleaseWait"));
  EXPECT_EQ(Object("PleaseWait")->GetComponent<platform::Animation>()->lastPlayed(),
            "pleasewait_start");

  platform::Weak<BoardController> first = board();
  auto decoys = TilesOf(BoardTile::kDecoy);
  engine.Advance(1.1);
  // The tiles left on the board, the decoys among them, play their end clip after a second.
  for (auto* p : decoys)
    EXPECT_EQ(p->gameObject()->GetComponent<platform::Animation>()->lastPlayed(), "TextTile4");
  engine.Advance(0.8);
  EXPECT_TRUE(first);
  engine.Advance(0.2);
  EXPECT_FALSE(first);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(text()->words, (std::vector<std::string>{"SUN", "SEA"}));
  EXPECT_EQ(board()->progressText->text, "solved 3 of 5\n0 of 2");
  EXPECT_NE(board()->photo->sprite, nullptr);
  EXPECT_NE(board()->photo->sprite->file.find("4_h"), std::string::npos);
}

TEST_F(BoardTest, TheLastWordSetEndsTheLevelWithTheVictoryWindow) {
  for (bool rated : {false, true}) {
    SaveRecord record;
    record.wordSet[0] = 4;
    record.completedLevels[0] = 0;
    record.rated = rated;
    WriteSave(record);
    WriteWords("CAT,DOG", 0, 4);
    Load();
    Solve(0);
    Solve(1);
    SaveRecord saved = Saved();
    EXPECT_EQ(saved.wordSet[0], 0);
    EXPECT_EQ(saved.completedLevels[0], 1);
    EXPECT_TRUE(saved.solvedWords[0].empty());
    EXPECT_EQ(saved.coins, 180 + 2 * GameTables::coinsPerWord[0]);
    EXPECT_TRUE(Active("VictoryWindow"));
    EXPECT_EQ(Active("RateWindow"), !rated);
    EXPECT_EQ(board()->progressText->text, "solved 5 of 5\n2 of 2");
    // The level-complete sound runs while the sound is on.
    // (on the kept sound object, so the count goes on from the first round)
    EXPECT_EQ(Object("soundgame")->Find("complete")->GetComponent<platform::AudioSource>()->plays(),
              rated ? 2 : 1);
    platform::Weak<BoardController> same = board();
    engine.Advance(3.0);
    EXPECT_TRUE(same) << "the scene is not reloaded";
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    // NEXT leads to the level selection.
    Object("VictoryWindow")->FindDeep("NextButton")->GetComponent<platform::Button>()->Press();
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
  }
}

TEST_F(BoardTest, AMissingWordListShowsTheWayBackAndLeavesTheSaveAlone) {
  std::filesystem::remove(SaveFile::SavePath());
  platform::LogCapture log;
  Load();  // no word list in the content folder
  EXPECT_FALSE(board()->built());
  EXPECT_TRUE(board()->tiles.empty());
  EXPECT_EQ(board()->letterGrid->childCount(), 0);
  EXPECT_TRUE(Active("NoWordsPanel"));
  EXPECT_FALSE(Active("RulesWindow"));
  EXPECT_TRUE(log.Contains("level_0/text/en_1"));
  EXPECT_FALSE(std::filesystem::exists(SaveFile::SavePath()));
  engine.Advance(1.0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile::SavePath()));
  Object("NoWordsPanel")->FindDeep("BackButton")->GetComponent<platform::Button>()->Press();
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

// Lists no word set has: far too large a file (not read at all) or more words than the record
// can count as solved. The board is not built and the player gets the way back; a list at the
// limits is played.
TEST_F(BoardTest, AWordListLargerThanAWordSetShowsTheWayBack) {
  // `count` words of `letters` letters each.
  auto list = [](std::size_t count, std::size_t letters) {
    std::string text;
    for (std::size_t w = 0; w < count; ++w) text += (w ? "," : "") + std::string(letters, 'A');
    return text;
  };
  struct Case {
    std::string name, words;
    const char* log;  // null: the board is built
  };
  const Case cases[] = {
      {"one_byte_too_many", list(2048, 1) + "AA", "word list too large: level_0/text/en_1"},
      {"twenty_megabytes", list(10u << 20, 1), "word list too large: level_0/text/en_1"},
      {"ten_words", list(10, 3), "word list has 10 words, at most 9: level_0/text/en_1"},
      {"nine_words_at_the_size_limit", list(9, 454) + "AA", nullptr},
  };
  const std::string before = FileBytes(SaveFile::SavePath());
  for (const Case& c : cases) {
    WriteWords(c.words);
    HangGuard guard(c.name);
    platform::LogCapture log;
    Load();
    EXPECT_EQ(board()->built(), c.log == nullptr) << c.name;
    EXPECT_EQ(Active("NoWordsPanel"), c.log != nullptr) << c.name;
    if (c.log) {
      EXPECT_TRUE(board()->tiles.empty()) << c.name;
      EXPECT_TRUE(log.Contains(c.log)) << c.name << ": " << log.Text();
      EXPECT_TRUE(FileBytes(SaveFile::SavePath()) == before) << c.name << ": the save changed";
    } else {
      EXPECT_EQ(text()->words.size(), 9u);
    }
    engine.Advance(0.5);
  }
}

TEST_F(BoardTest, AWordListWithoutLettersBuildsNoBoard) {
  const std::string before = FileBytes(SaveFile::SavePath());
  for (const char* words : {"", " , ,", ",,,"}) {
    WriteWords(words);
    platform::LogCapture log;
    Load();
    EXPECT_FALSE(board()->built()) << '"' << words << '"';
    EXPECT_TRUE(board()->tiles.empty());
    EXPECT_EQ(board()->wordLengthTiles->row->childCount(), 0);
    EXPECT_TRUE(Active("NoWordsPanel"));
    EXPECT_TRUE(log.Contains("level_0/text/en_1"));
    engine.Advance(0.5);
  }
  EXPECT_TRUE(FileBytes(SaveFile::SavePath()) == before) << "the save file changed";
}

TEST_F(BoardTest, ALanguageIndexOutsideTheSevenBuildsNoBoard) {
  WriteWords("CAT");
  Languages::current = 9;
  Load();
  EXPECT_FALSE(board()->built());
  EXPECT_TRUE(Active("NoWordsPanel"));
  engine.Advance(0.5);
}

TEST_F(BoardTest, AWordLengthTileChoosesTheHintTarget) {
  WriteWords("CAT,HORSE,SUN");
  Load();
  auto lengths = std::vector<BoardTile*>{};
  for (int w = 0; w < 3; ++w) lengths.push_back(TilesOf(w, true).back());
  EXPECT_EQ(Labels(lengths), (std::vector<std::string>{"3", "5", "3"}));
  hints()->hintLine->text = "OLD";
  Press(lengths[1]);
  EXPECT_EQ(WordLengthTiles::chosenWord, 1);
  EXPECT_EQ(hints()->hintLine->text, "");
  const auto chosen = TileColor(GameTables::borderColors[BoardController::colorIndex]);
  EXPECT_EQ(lengths[1]->border->color, chosen);
  EXPECT_EQ(lengths[0]->border->color, TileColor(GameTables::neutralBorder));
  EXPECT_EQ(lengths[1]->gameObject()->GetComponent<platform::Animation>()->lastPlayed(),
            "ImageTile1");
}

TEST_F(BoardTest, AStaleHintChoiceNeverRetiresAWordOutsideTheList) {
  WriteWords("CAT,DOG");
  Load();
  WordLengthTiles::chosenWord = 7;
  Solve(1);
  EXPECT_EQ(Saved().solvedWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(text()->words[1], BoardController::kSolvedMarker);
}

TEST_F(BoardTest, TheWordSolvedAfterAPaidHintIsTheWordSpelled) {
  // A big hint on DOG, and a small-hint series on DOG chosen by its tile: spelling CAT solves
  // CAT, and DOG stays on the board, still the hints' target.
  for (const bool big : {true, false}) {
    SCOPED_TRACE(big ? "big hint" : "small hints");
    WriteWords("CAT,DOG,SUN");
    SaveRecord fresh;
    fresh.coins = 1000;
    WriteSave(fresh);
    Load();
    Press(TilesOf(1, true).back());
    if (big) {
      hints()->BuyBigHint();
    } else {
      hints()->BuySmallHint();
    }
    Frame();
    Solve(0);
    EXPECT_EQ(Saved().solvedWords[0], (std::vector<std::int32_t>{0}));
    EXPECT_EQ(text()->words[0], BoardController::kSolvedMarker);
    EXPECT_EQ(text()->words[1], "DOG");
    for (auto* p : TilesOf(1)) EXPECT_TRUE(Pressable(p));
    if (!big) {
      EXPECT_EQ(WordLengthTiles::chosenWord, 1);  // the next small hint goes on with DOG
      EXPECT_EQ(hints()->smallHintWord, 1);
      EXPECT_EQ(hints()->hintLine->text, "D");
    }
    Solve(1);
    EXPECT_EQ(Saved().solvedWords[0], (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(WordLengthTiles::chosenWord, -1);
    engine.LoadSceneImmediately(1);
    WordLengthTiles::chosenWord = -1;
  }
}

TEST_F(BoardTest, TheTilesPressedAreTheOnesThatLeave) {
  // CAT and CUP share their first slice: spelling CAT with CUP's C leaves CAT's own C on the
  // board, now CUP's, and CUP can still be spelled.
  WriteWords("CAT,CUP,SUN");
  Load();
  BoardTile* cupC = TilesOf(1)[0];
  BoardTile* catC = TilesOf(0)[0];
  ASSERT_EQ(cupC->label->text, "C");
  Press(cupC);
  for (auto* p : {TilesOf(0)[1], TilesOf(0)[2]}) Press(p);
  Frame();
  EXPECT_EQ(Saved().solvedWords[0], (std::vector<std::int32_t>{0}));
  EXPECT_FALSE(Pressable(cupC));  // pressed: it leaves with CAT
  EXPECT_TRUE(Pressable(catC));
  EXPECT_EQ(catC->wordIndex, 1);
  EXPECT_EQ(Labels(TilesOf(1)), (std::vector<std::string>{"C", "U", "P"}));
  Solve(1);
  EXPECT_EQ(Saved().solvedWords[0], (std::vector<std::int32_t>{0, 1}));
}

TEST_F(BoardTest, APurchaseRefreshesTheCoinsAndOpensTheThankYouWindow) {
  WriteWords("CAT");
  Load();
  SaveRecord record = Saved();
  record.coins = 3180;
  WriteSave(record);
  PurchaseSignals::lastCreditedCoins = 3000;
  PurchaseSignals::purchaseCredited = true;
  Frame();
  EXPECT_EQ(board()->coinsText->text, "3180");
  EXPECT_FALSE(PurchaseSignals::purchaseCredited);
  EXPECT_TRUE(Active("ThankYouWindow"));
  PurchaseSignals::lastCreditedCoins = 0;
}

namespace {

// The level-complete sound follows the sound setting.
TEST_F(BoardTest, TheLevelCompleteSoundPlaysOnlyWithTheSoundOn) {
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    SaveRecord record;
    record.wordSet[0] = 4;  // the level's last word set
    record.soundOn = soundOn;
    record.rated = true;
    WriteSave(record);
    WriteWords("CAT", 0, 4);
    Load();
    platform::GameObject* sound = platform::FindObject(ClickSound::kSoundObject);
    ASSERT_NE(sound, nullptr);
    auto* complete = sound->Find("complete")->GetComponent<platform::AudioSource>();
    const int before = complete->plays();
    Solve(0);
    EXPECT_TRUE(Active("VictoryWindow"));
    EXPECT_EQ(complete->plays() - before, soundOn ? 1 : 0);
    engine.LoadSceneImmediately(1);
  }
}

}  // namespace

namespace {

// After the last level the victory window says the game is complete, in the player's
// language, and leads to the start screen, where the progress can be reset; after any other
// level it leads to the level selection.
TEST_F(BoardTest, TheLastLevelEndsWithTheGameCompleteMessage) {
  struct Case {
    int level, language;
    bool last;
  };
  engine.RegisterScene(3, [](platform::Scene&) {});
  for (const Case c : {Case{20, 0, true}, Case{20, 2, true}, Case{19, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.language));
    scenes::SetStartSelection(c.level, c.language, 0);
    SaveRecord record;
    record.wordSet[c.language] = 4;
    record.completedLevels[c.language] = c.level;
    record.rated = true;
    WriteSave(record);
    const char* codes[] = {"en", "fr", "ru"};
    WriteWords("CAT", c.level, 4, codes[c.language]);
    Load();
    Solve(0);
    Frame();
    ASSERT_TRUE(Active("VictoryWindow"));
    platform::GameObject* window = platform::FindObject("VictoryWindow");
    EXPECT_EQ(window->Find("Card/Body")->GetComponent<platform::Text>()->text,
              c.last ? std::string(GameTables::gameComplete[c.language]) : std::string());
    EXPECT_EQ(window->Find("Card")->rect.size().y,
              c.last ? VictoryTexts::kCompleteHeight : VictoryTexts::kHeight);
    window->FindDeep("NextButton", false)->GetComponent<platform::Button>()->Press();
    Frame();
    EXPECT_EQ(engine.activeSceneIndex(), c.last ? 3 : 1);
  }
}

}  // namespace

namespace {

// Squares bought with small hints and a word revealed by the big hint show in their slots, and
// still do on the board built again from the record.
TEST_F(BoardTest, BoughtSquaresAndTheRevealedWordShowInTheirSlots) {
  SaveRecord record;
  record.coins = 5000;
  WriteSave(record);
  WriteWords("CAT,DOG,SUN");
  Load();
  ASSERT_TRUE(board()->built());
  auto slotOf = [this](int word) { return slots()->lengthTiles[static_cast<size_t>(word)]; };
  slots()->PressTile(1, slotOf(1));
  hints()->BuySmallHint();
  EXPECT_EQ(slots()->SlotText(1), "D__");
  hints()->BuySmallHint();
  EXPECT_EQ(slots()->SlotText(1), "DO_");
  slots()->PressTile(2, slotOf(2));
  hints()->BuyBigHint();
  EXPECT_EQ(slots()->SlotText(2), "SUN");
  EXPECT_EQ(slots()->SlotText(0), "___");
  // A revealed word is not solved: the player still spells it.
  EXPECT_EQ(slots()->SolvedCount(), 0);

  Load();
  EXPECT_EQ(slots()->SlotText(1), "DO_");
  EXPECT_EQ(slots()->SlotText(2), "SUN");
}

}  // namespace

namespace {

// The grid is planned for the tiles on the board: a board rebuilt with solved words has no
// room for their tiles, and a word solved later leaves the tile size as it was.
TEST_F(BoardTest, TheGridIsPlannedForTheTilesOnTheBoard) {
  auto plan = [] {
    return platform::FindObject("BoardLayout")->GetComponent<BoardLayout>()->plan();
  };
  auto active = [this] {
    int n = 0;
    for (int i = 0; i < board()->letterGrid->childCount(); ++i)
      n += board()->letterGrid->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
  };
  WriteWords("KITTEN,PUPPY,RABBIT,PARROT");
  Load();
  engine.Layout();
  const BoardLayout::Plan whole = plan();
  EXPECT_EQ(whole.tileRows, (active() + whole.columns - 1) / whole.columns);

  SaveRecord record = Saved();
  record.solvedWords[0] = {0, 1, 2};
  WriteSave(record);
  Load();
  engine.Layout();
  const BoardLayout::Plan rebuilt = plan();
  EXPECT_LT(active(), board()->letterGrid->childCount());
  EXPECT_EQ(rebuilt.tileRows, (active() + rebuilt.columns - 1) / rebuilt.columns);
  EXPECT_LT(rebuilt.tileRows, whole.tileRows);

  Solve(3);
  engine.Advance(1.0);
  engine.Layout();
  EXPECT_EQ(plan().tile, rebuilt.tile);
}

}  // namespace
