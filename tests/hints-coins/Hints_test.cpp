// The paid hints and the free shuffle on the game's own board scene: what they reveal and
// highlight, what they charge, what they save, and when they open the coin shop instead.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../board/BoardFixture.h"
#include "localisation/GameTables.h"
#include "platform/core/Log.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"

using namespace boardtest;

namespace {

const char* const kSmallShort = "SMALL_ увы не хватает денег на покупку этих сраных монет";
const char* const kBigShort = "BIG_ увы не хватает денег на покупку этих сраных монет";
const char* const kUsedUp = "Подсказки использованы";
const int kSmall = GameTables::smallHintPrice[0];  // level 0
const int kBig = GameTables::bigHintPrice[0];

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class HintsTest : public BoardTest {
 protected:
  // A board on level 0 whose record holds `coins` and, in English, the given lists.
  void Board(const std::string& words, int coins, const std::vector<std::int32_t>& small = {},
             const std::vector<std::int32_t>& iths = {}, const std::vector<std::int32_t>& full = {},
             const std::vector<std::int32_t>& solved = {}) {
    SaveRecord record;
    record.coins = coins;
    record.smallHintWords[0] = small;
    record.smallHintReach[0] = iths;
    record.revealedWords[0] = full;
    record.solvedWords[0] = solved;
    WriteSave(record);
    WriteWords(words);
    Load();
    ASSERT_TRUE(board()->built());
    // Let the start clips end, so that a playing clip afterwards is a hint's highlight.
    engine.Advance(1.0);
  }
  BoardTile* LengthTile(int word) const { return TilesOf(word, true).back(); }
  void SmallHint() { hints()->BuySmallHint(); }
  void BigHint() { hints()->BuyBigHint(); }
  std::string Line() const { return hints()->hintLine->text; }

  static platform::Color Chosen() {
    return TileColor(GameTables::borderColors[BoardController::colorIndex]);
  }
  // The tiles of the board that carry the highlight: the border colour and the start clip
  // playing again.
  std::set<BoardTile*> Highlighted() const {
    std::set<BoardTile*> out;
    for (auto* o : board()->tiles) {
      if (!o->activeInHierarchy()) continue;  // a solved word's tiles are off the board
      auto* p = Tile(o);
      auto* anim = o->GetComponent<platform::Animation>();
      const bool lit = p->border->color == Chosen();
      const bool playing = anim->isPlaying() && anim->playingName() == p->clips[0];
      EXPECT_EQ(lit, playing) << "tile '" << p->label->text << "' of word " << p->wordIndex;
      if (lit)
        out.insert(p);
      else
        EXPECT_EQ(p->border->color, TileColor(GameTables::neutralBorder));
    }
    return out;
  }
  // The first `slices` letter tiles of a word and its word-length tile.
  std::set<BoardTile*> Revealed(int word, int slices) const {
    auto tiles = TilesOf(word);
    std::set<BoardTile*> out(tiles.begin(), tiles.begin() + slices);
    out.insert(LengthTile(word));
    return out;
  }
  bool ShopOpen() const { return platform::FindObject("PurchaseWindow") != nullptr; }
};

}  // namespace

TEST_F(HintsTest, ABalanceEqualToThePriceBuysEitherHint) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big hint" : "small hint");
    Board("CAT,DOG", big ? kBig : kSmall);
    Press(LengthTile(1));
    platform::LogCapture log;
    big ? BigHint() : SmallHint();
    EXPECT_EQ(Saved().coins, 0);
    EXPECT_TRUE(hints()->coinsSpent);
    EXPECT_EQ(Line(), big ? "DOG" : "D");
    EXPECT_FALSE(ShopOpen());
    EXPECT_FALSE(log.Contains("увы"));
    Frame();  // the board shows the new balance and lowers the flag
    EXPECT_EQ(board()->coinsText->text, "0");
    EXPECT_FALSE(hints()->coinsSpent);
  }
}

TEST_F(HintsTest, TheFirstSmallHintRevealsAWordOfOneSliceAndUsesItUp) {
  Board("A,DOG", 500);
  Press(LengthTile(0));
  SmallHint();
  EXPECT_EQ(Line(), "A");
  // The hint colour, lightened just enough to read on the board.
  EXPECT_EQ(hints()->hintLine->color,
            platform::ReadableOn(Chosen(), hints()->hintLineBackground, 6.f));
  EXPECT_GE(platform::ContrastRatio(hints()->hintLine->color, hints()->hintLineBackground), 4.5f);
  EXPECT_EQ(Highlighted(), Revealed(0, 1));
  const SaveRecord saved = Saved();
  EXPECT_EQ(saved.coins, 500 - kSmall);
  EXPECT_EQ(saved.smallHintWords[0], (std::vector<std::int32_t>{0}));
  EXPECT_EQ(saved.smallHintReach[0], (std::vector<std::int32_t>{0}));
  EXPECT_EQ(saved.revealedWords[0], (std::vector<std::int32_t>{0}));
  // Used up: the series ends and the choice is dropped, so the next hint starts on DOG.
  EXPECT_EQ(hints()->smallHintWord, -1);
  EXPECT_EQ(hints()->revealedSlices, 0);
  EXPECT_EQ(WordLengthTiles::chosenWord, -1);
  SmallHint();
  EXPECT_EQ(Line(), "D");
  EXPECT_EQ(Saved().coins, 500 - 2 * kSmall);
}

TEST_F(HintsTest, FourSmallHintsRevealAFourSliceWordInOrderAndChargeFourTimes) {
  Board("CAT,TREE", 1000);
  // The shuffle reorders the screen, never the tile list the hints walk.
  const auto order = board()->tiles;
  hints()->Shuffle();
  EXPECT_EQ(board()->tiles, order);
  engine.Advance(1.0);
  Press(LengthTile(1));
  const char* lines[] = {"T", "TR", "TRE", "TREE"};
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    SmallHint();
    EXPECT_EQ(Line(), lines[m]);
    EXPECT_EQ(Highlighted(), Revealed(1, m + 1));
    const SaveRecord saved = Saved();
    EXPECT_EQ(saved.coins, 1000 - (m + 1) * kSmall);
    EXPECT_EQ(saved.smallHintWords[0], (std::vector<std::int32_t>{1}));
    EXPECT_EQ(saved.smallHintReach[0], (std::vector<std::int32_t>{m}));
    EXPECT_EQ(saved.revealedWords[0].empty(), m < 3);
    engine.Advance(1.0);
  }
  EXPECT_EQ(Saved().revealedWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(hints()->smallHintWord, -1);
  EXPECT_EQ(WordLengthTiles::chosenWord, -1);
}

TEST_F(HintsTest, ABigHintAfterTwoSmallOnesChargesTheFullPriceAndSavesTheWholeWord) {
  Board("CAT,TREE", 1000);
  Press(LengthTile(1));
  SmallHint();
  SmallHint();
  EXPECT_EQ(Line(), "TR");
  BigHint();
  EXPECT_EQ(Line(), "TREE");
  EXPECT_EQ(Highlighted(), Revealed(1, 4));
  const SaveRecord saved = Saved();
  EXPECT_EQ(saved.coins, 1000 - 2 * kSmall - kBig);
  EXPECT_EQ(saved.smallHintWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(saved.smallHintReach[0], (std::vector<std::int32_t>{4}));  // the word's slice count
  EXPECT_EQ(saved.revealedWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(hints()->smallHintWord, -1);
  EXPECT_EQ(hints()->revealedSlices, 0);
  EXPECT_EQ(WordLengthTiles::chosenWord, -1);
}

TEST_F(HintsTest, AFullyRevealedWordChosenByItsTileIsShownAgainForFree) {
  Board("CAT,DOG", 1000);
  Press(LengthTile(1));
  BigHint();
  const int paid = Saved().coins;
  EXPECT_EQ(paid, 1000 - kBig);
  Frame();
  engine.Advance(1.0);

  Press(LengthTile(1));  // replays the saved slices at no cost
  EXPECT_EQ(Line(), "DOG");
  BigHint();
  EXPECT_EQ(Line(), "DOG");
  EXPECT_EQ(Highlighted(), Revealed(1, 3));
  SaveRecord saved = Saved();
  EXPECT_EQ(saved.coins, paid);
  EXPECT_EQ(saved.revealedWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(hints()->coinsSpent);

  // After its tile, the small hint has nothing left to show on that word.
  Press(LengthTile(1));
  for (int press = 0; press < 2; ++press) {
    SmallHint();
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Saved().coins, paid);
  }
}

TEST_F(HintsTest, AReplayNeverChargesNorOpensTheShop) {
  struct Case {
    std::vector<std::int32_t> iths, full;
    std::string line;
    std::vector<std::int32_t> fullAfter;
  };
  // DOG with two slices bought, and DOG bought slice by slice to its end: the second replay
  // finds it fully revealed and drops the choice, without listing it a second time.
  for (const Case& c : {Case{{1}, {}, "DO", {}}, Case{{2}, {1}, "DOG", {1}}}) {
    SCOPED_TRACE(c.line);
    Board("CAT,DOG", 10, {1}, c.iths, c.full);
    platform::LogCapture log;
    Press(LengthTile(1));
    EXPECT_EQ(Line(), c.line);
    EXPECT_EQ(Highlighted(), Revealed(1, static_cast<int>(c.line.size())));
    const SaveRecord saved = Saved();
    EXPECT_EQ(saved.coins, 10);
    EXPECT_EQ(saved.smallHintReach[0], c.iths);
    EXPECT_EQ(saved.revealedWords[0], c.fullAfter);
    EXPECT_FALSE(ShopOpen());
    EXPECT_FALSE(log.Contains("увы"));
    EXPECT_FALSE(hints()->coinsSpent);
    EXPECT_EQ(WordLengthTiles::chosenWord, c.fullAfter.empty() ? 1 : -1);
  }
}

TEST_F(HintsTest, TheSmallHintIsUsedUpWhenEveryOpenWordHasOneUntilATileIsPressed) {
  Board("CAT,DOG,SUN", 1000, {0, 1}, {0, 0}, {}, {2});
  platform::LogCapture log;
  SmallHint();
  EXPECT_EQ(log.Count(kUsedUp), 1);
  EXPECT_EQ(Line(), "");
  EXPECT_EQ(Saved().coins, 1000);
  EXPECT_TRUE(Highlighted().empty());

  Press(LengthTile(1));
  EXPECT_EQ(Line(), "D");
  SmallHint();  // the series goes on with DOG
  EXPECT_EQ(Line(), "DO");
  EXPECT_EQ(Saved().coins, 1000 - kSmall);
  EXPECT_EQ(Saved().smallHintReach[0], (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(log.Count(kUsedUp), 1);
}

TEST_F(HintsTest, TooFewCoinsOpenTheShopEvenWhenNoWordIsLeft) {
  struct Case {
    bool big;
    int coins;
    const char* line;
  };
  for (const Case& c : {Case{false, kSmall - 1, kSmallShort}, Case{true, kBig - 1, kBigShort}}) {
    SCOPED_TRACE(c.line);
    // Both words fully revealed: neither hint has a word left.
    Board("CAT,DOG", c.coins, {0, 1}, {3, 3}, {0, 1});
    hints()->hintLine->text = "OLD";
    platform::LogCapture log;
    c.big ? BigHint() : SmallHint();
    // First the notice says why, then the shop opens.
    EXPECT_FALSE(ShopOpen());
    ASSERT_NE(platform::FindObject("NotEnoughCoins"), nullptr);
    engine.Advance(Hints::kShortOfCoinsSeconds + 0.05);
    EXPECT_EQ(platform::FindObject("NotEnoughCoins"), nullptr);
    ASSERT_TRUE(ShopOpen());
    EXPECT_EQ(platform::FindObject("PurchaseWindow")
                  ->GetComponentInChildren<platform::Animation>()
                  ->lastPlayed(),
              "purchasewindow_anim");
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_FALSE(log.Contains(kUsedUp));
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Saved().coins, c.coins);
    EXPECT_FALSE(hints()->coinsSpent);
  }
  // With the coins, the same boards report that nothing is left.
  for (bool big : {false, true}) {
    Board("CAT,DOG", 1000, {0, 1}, {3, 3}, {0, 1});
    platform::LogCapture log;
    big ? BigHint() : SmallHint();
    EXPECT_EQ(log.Count(kUsedUp), 1);
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(Saved().coins, 1000);
  }
}

TEST_F(HintsTest, AChoiceLeftFromAnotherBoardIsNoTarget) {
  // CAT is solved here, 7 is past the list: neither may be hinted, and nothing is paid for them.
  for (int stale : {0, 7}) {
    SCOPED_TRACE(stale);
    for (bool big : {false, true}) {
      Board("CAT,DOG", 1000, {}, {}, {}, {0});
      WordLengthTiles::chosenWord = stale;
      big ? BigHint() : SmallHint();
      EXPECT_EQ(Line(), big ? "DOG" : "D");
      EXPECT_EQ(Saved().smallHintWords[0], (std::vector<std::int32_t>{1}));
      EXPECT_EQ(Saved().coins, 1000 - (big ? kBig : kSmall));
    }
  }
}

TEST_F(HintsTest, TheShuffleNeverPutsATileLastDirectlyAndSavesNothing) {
  Board("CAT,DOG,SUN,BEE", 180);
  platform::GameObject* grid = hints()->letterGrid;
  const std::string save = FileBytes(SaveFile::SavePath());
  std::set<platform::GameObject*> before;
  for (int i = 0; i < grid->childCount(); ++i) before.insert(grid->GetChild(i));
  ASSERT_GE(before.size(), 15u);
  // Every visited tile lands on 0 .. count-2, so the tile last before a shuffle is moved away
  // when its turn comes and nothing moves in behind it: it never ends last. A draw over the
  // whole range would leave it there about once in fifteen shuffles.
  for (int round = 0; round < 60; ++round) {
    platform::GameObject* last = grid->GetChild(grid->childCount() - 1);
    hints()->Shuffle();
    EXPECT_NE(grid->GetChild(grid->childCount() - 1), last) << "round " << round;
  }
  std::set<platform::GameObject*> after;
  for (int i = 0; i < grid->childCount(); ++i) {
    after.insert(grid->GetChild(i));
    auto* anim = grid->GetChild(i)->GetComponent<platform::Animation>();
    EXPECT_EQ(anim->playingName(), Tile(grid->GetChild(i))->clips[2]);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(FileBytes(SaveFile::SavePath()), save);
  EXPECT_FALSE(hints()->coinsSpent);
}

namespace {

TEST_F(HintsTest, SlicesBoughtBeforeLeavingTheBoardAreNotSoldAgain) {
  Board("CAT,FIELD,SUN", 1000);
  Press(LengthTile(1));
  for (int i = 0; i < 3; ++i) SmallHint();
  EXPECT_EQ(Line(), "FIE");
  const SaveRecord before = Saved();
  EXPECT_EQ(before.coins, 1000 - 3 * kSmall);
  EXPECT_EQ(before.smallHintReach[0], (std::vector<std::int32_t>{2}));

  // Back on the board (the chosen word outlives the scene), the series goes on at L.
  Load();
  engine.Advance(1.0);
  ASSERT_EQ(WordLengthTiles::chosenWord, 1);
  SmallHint();
  EXPECT_EQ(Line(), "FIEL");
  const SaveRecord after = Saved();
  EXPECT_EQ(after.coins, 1000 - 4 * kSmall);
  EXPECT_EQ(after.smallHintWords[0], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(after.smallHintReach[0], (std::vector<std::int32_t>{3}));
}

// The record's reach (the last slice bought) is any number in a forged file: past the word's
// slices it reads as the reach a big hint saves, every slice bought. The word's tile shows the
// whole word again for free; a small hint, whether the series goes on from a word chosen on an
// earlier board or from the tile, has nothing left to sell on it.
TEST_F(HintsTest, AReachPastTheWordsSlicesCountsAsEverySliceBought) {
  struct Case {
    std::int32_t reach;
    bool fromTile;     // the word's tile pressed, rather than a choice from an earlier board
    const char* line;  // the hint line after the tile or the first small hint
  };
  for (const Case c :
       {Case{3, false, ""}, Case{1000, false, ""}, Case{INT32_MAX, false, ""}, Case{3, true, "DOG"},
        Case{INT32_MAX, true, "DOG"}, Case{INT32_MAX - 1, true, "DOG"}}) {
    SCOPED_TRACE(testing::Message() << "reach " << c.reach << (c.fromTile ? " tile" : " chosen"));
    WordLengthTiles::chosenWord = 1;
    Board("CAT,DOG,SUN", 500, {1}, {c.reach}, {}, {2});
    if (c.fromTile) {
      Press(LengthTile(1));
      EXPECT_EQ(Highlighted(), Revealed(1, 3));
    } else {
      SmallHint();
    }
    EXPECT_EQ(Line(), c.line);
    for (int press = 0; press < 2; ++press) {
      SmallHint();
      EXPECT_EQ(Line(), "");
    }
    const SaveRecord saved = Saved();
    EXPECT_EQ(saved.coins, 500);
    EXPECT_EQ(saved.smallHintWords[0], (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(ShopOpen());
  }
}

}  // namespace

namespace {

// The hint panel of the real board, on early and late levels: its title in the player's
// language, the level's prices on the offers, and those prices charged.
TEST_F(HintsTest, ThePanelShowsAndChargesTheLevelsPricesUnderItsTitle) {
  struct Case {
    int level, language;
    const char* title;
  };
  for (const Case c :
       {Case{0, 0, "HELP"}, Case{1, 2, "ПОДСКАЗКА"}, Case{15, 5, "HILFE"}, Case{20, 1, "AIDE"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level + 1));
    scenes::SetStartSelection(c.level, c.language, 0);
    SaveRecord record;
    record.coins = 5000;
    WriteSave(record);
    const char* codes[] = {"en", "fr", "ru", "sp", "pt", "ge", "it"};
    WriteWords("CAT,DOG,SUN", c.level, 0, codes[c.language]);
    Load();
    ASSERT_TRUE(board()->built());
    auto text = [](const char* path) {
      return platform::FindObject(path)->GetComponent<platform::Text>()->text;
    };
    EXPECT_EQ(text("HintTitle"), c.title);
    const int small = GameTables::smallHintPrice[c.level];
    const int big = GameTables::bigHintPrice[c.level];
    EXPECT_EQ(platform::FindObject("HintPanel")
                  ->Find("Offer0/Price/Count")
                  ->GetComponent<platform::Text>()
                  ->text,
              std::to_string(small));
    EXPECT_EQ(platform::FindObject("HintPanel")
                  ->Find("Offer1/Price/Count")
                  ->GetComponent<platform::Text>()
                  ->text,
              std::to_string(big));
    SmallHint();
    EXPECT_EQ(Saved().coins, 5000 - small);
    BigHint();
    EXPECT_EQ(Saved().coins, 5000 - small - big);
    engine.LoadSceneImmediately(1);
    WordLengthTiles::chosenWord = -1;
  }
  EXPECT_NE(GameTables::smallHintPrice[0], GameTables::smallHintPrice[15]);
}

// A word-length tile counts letters, not bytes: accented and Cyrillic letters take two bytes.
TEST_F(HintsTest, AWordLengthTileCountsLetters) {
  struct Case {
    const char* code;
    int language;
    const char* words;
    std::vector<std::string> lengths;
  };
  for (const Case& c :
       {Case{"en", 0, "CAT,HORSE", {"3", "5"}}, Case{"fr", 1, "ÉTÉ,CŒUR", {"3", "4"}},
        Case{"ru", 2, "КОШКА,ЁЖ", {"5", "2"}}}) {
    SCOPED_TRACE(c.words);
    scenes::SetStartSelection(0, c.language, 0);
    WriteWords(c.words, 0, 0, c.code);
    Load();
    ASSERT_TRUE(board()->built());
    std::vector<std::string> shown;
    for (int w = 0; w < static_cast<int>(c.lengths.size()); ++w)
      shown.push_back(LengthTile(w)->label->text);
    EXPECT_EQ(shown, c.lengths);
    engine.LoadSceneImmediately(1);
  }
}

}  // namespace
