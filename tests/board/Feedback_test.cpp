// How the board answers: a selection that cannot be a word shakes and clears, a tap on the
// assembled text clears it, the coin counter shows the change and counts, a finished word set
// throws confetti, and all of it without movement when the player asked for reduced motion.
#include "../board/BoardFixture.h"
#include "board/LetterFlights.h"
#include "board/LevelCoins.h"
#include "hints-coins/CoinCounter.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Confetti.h"
#include "platform/ui/Haptics.h"
#include "windows/FeedbackSounds.h"

using namespace boardtest;

namespace {
class FeedbackTest : public BoardTest {
 protected:
  ~FeedbackTest() override { platform::SetAccessibility({}); }

  // Presses the letter tiles whose labels spell `slices`, in that order.
  void PressSlices(const std::vector<std::string>& slices) {
    std::vector<BoardTile*> used;
    for (const std::string& slice : slices) {
      for (auto* o : board()->tiles) {
        BoardTile* tile = Tile(o);
        if (tile->kind != "text" || tile->label->text != slice || tile->selected ||
            std::find(used.begin(), used.end(), tile) != used.end() || !Pressable(tile))
          continue;
        used.push_back(tile);
        Press(tile);
        break;
      }
    }
  }
  std::string Assembled() const { return text()->assembledText->text; }
  platform::Animation* FieldClips() const {
    return platform::FindObject("Field")->GetComponent<platform::Animation>();
  }
  int Plays(const char* sound) const {
    platform::GameObject* source = platform::FindObject("soundgame")->Find(sound);
    return source->GetComponent<platform::AudioSource>()->plays();
  }
  CoinCounter* Counter() const {
    return platform::FindObject("Coins")->GetComponent<CoinCounter>();
  }
  int SelectedTiles() const {
    int n = 0;
    for (auto* o : board()->tiles) n += Tile(o)->selected ? 1 : 0;
    return n;
  }
};
}  // namespace

struct WrongWordCase {
  const char* name;
  const char* words;
  int language;
  std::vector<int> solveFirst;       // words solved before the selection is made
  std::vector<std::string> pressed;  // the slices pressed
  bool rejected;
};
void PrintTo(const WrongWordCase& c, std::ostream* os) {
  *os << c.name;
}

class WrongWordTest : public FeedbackTest, public ::testing::WithParamInterface<WrongWordCase> {};

TEST_P(WrongWordTest, OnlyASelectionAsLongAsTheLongestOpenWordIsRejected) {
  const WrongWordCase& c = GetParam();
  scenes::SetStartSelection(0, c.language, 0);
  WriteWords(c.words, 0, 0, c.language == 2 ? "ru" : "en");
  Load();
  ASSERT_TRUE(board()->built());
  for (int w : c.solveFirst) Solve(w);
  PressSlices(c.pressed);
  Frame();
  EXPECT_EQ(text()->rejecting(), c.rejected);
  EXPECT_EQ(FieldClips()->isPlaying() && FieldClips()->playingName() == LetterTiles::kWrongWordClip,
            c.rejected);
  EXPECT_EQ(Plays(FeedbackSounds::kError), c.rejected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, WrongWordTest,
    ::testing::Values(
        WrongWordCase{"shorter than the longest word", "CAT,HORSE", 0, {}, {"T", "A", "C"}, false},
        WrongWordCase{"as long as every word", "CAT,DOG", 0, {}, {"T", "C", "A"}, true},
        WrongWordCase{"the longest word solved", "CAT,HORSE", 0, {1}, {"T", "C", "A"}, true},
        WrongWordCase{"a word's own beginning", "CAT,DOG", 0, {}, {"C", "A"}, false},
        // Letters, not bytes: ТОК is 6 bytes but 3 letters, as long as both words.
        WrongWordCase{"letters of two bytes", "КОТ,ПЁС", 2, {}, {"Т", "О", "К"}, true},
        WrongWordCase{"letters of two bytes, short", "КОТ,ПЁСИК", 2, {}, {"Т", "О", "К"}, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(FeedbackTest, ARejectedSelectionClearsAfterItsShake) {
  WriteWords("CAT,DOG");
  Load();
  PressSlices({"T", "C", "A"});
  Frame();
  ASSERT_TRUE(text()->rejecting());
  // During the shake the player still sees what was spelt.
  engine.Advance(LetterTiles::kWrongWordSeconds - 0.1);
  EXPECT_EQ(Assembled(), "TCA");
  EXPECT_EQ(SelectedTiles(), 3);
  engine.Advance(0.15);
  EXPECT_EQ(Assembled(), "");
  EXPECT_TRUE(text()->selection.empty());
  EXPECT_EQ(SelectedTiles(), 0);
  for (auto* o : board()->tiles) {
    EXPECT_EQ(Tile(o)->background->color, platform::Color::White());
    if (Tile(o)->kind == "text") {
      EXPECT_EQ(Tile(o)->label->color, platform::Color::Black());
    }
  }
  EXPECT_EQ(board()->solvedCount, 0);
  EXPECT_EQ(Plays(FeedbackSounds::kError), 1);  // once, not every frame of the shake
}

TEST_F(FeedbackTest, APressDuringTheShakeStartsANewSelectionAtOnce) {
  WriteWords("CAT,DOG");
  Load();
  PressSlices({"T", "C", "A"});
  Frame();
  PressSlices({"D"});
  EXPECT_EQ(Assembled(), "D");
  EXPECT_EQ(SelectedTiles(), 1);
  // The shake's own clearing, when it comes, leaves the new selection alone.
  engine.Advance(LetterTiles::kWrongWordSeconds + 0.1);
  EXPECT_EQ(Assembled(), "D");
  PressSlices({"O", "G"});
  Frame();
  EXPECT_EQ(board()->solvedCount, 1);
}

TEST_F(FeedbackTest, ATapOnTheAssembledTextClearsTheSelection) {
  WriteWords("CAT,HORSE");
  Load();
  platform::Button* clear = text()->clearButton;
  ASSERT_NE(clear, nullptr);
  Frame();
  EXPECT_FALSE(clear->interactable);  // nothing to clear
  PressSlices({"H", "O"});
  ASSERT_EQ(Assembled(), "HO");
  Frame();
  ASSERT_TRUE(clear->interactable);
  clear->Press();
  EXPECT_EQ(Assembled(), "");
  EXPECT_EQ(SelectedTiles(), 0);
  Frame();
  EXPECT_FALSE(clear->interactable);
}

TEST_F(FeedbackTest, WithReducedMotionARejectedSelectionClearsWithoutAShake) {
  platform::SetAccessibility({.reducedMotion = true});
  WriteWords("CAT,DOG");
  Load();
  PressSlices({"T", "C", "A"});
  Frame();
  EXPECT_EQ(Assembled(), "");
  EXPECT_FALSE(FieldClips()->isPlaying());
  EXPECT_EQ(Plays(FeedbackSounds::kError), 1);
}

TEST_F(FeedbackTest, TheCounterShowsTheChangeAndCountsToTheNewBalance) {
  WriteWords("CAT,DOG");
  Load();
  Frame();
  // The balance the board starts with is shown as it is, not as coins arriving.
  EXPECT_FALSE(Counter()->change->activeSelf());
  EXPECT_EQ(Counter()->shown->text, std::to_string(Saved().coins));
  const int start = Saved().coins;
  const int reward = GameTables::coinsPerWord[0];
  Solve(0);
  Frame();  // the counter sees the new balance
  CoinCounter* counter = Counter();
  EXPECT_EQ(counter->balance(), start + reward);
  EXPECT_TRUE(counter->counting());
  EXPECT_LT(counter->displayed(), start + reward);
  EXPECT_TRUE(counter->change->activeSelf());
  EXPECT_EQ(counter->changeText->text, "+" + std::to_string(reward));
  EXPECT_EQ(counter->changeChip->color, counter->gainColor);
  EXPECT_EQ(counter->change->GetComponent<platform::Animation>()->playingName(),
            CoinCounter::kChangeClip);
  EXPECT_EQ(Plays(FeedbackSounds::kCoin), 1);
  EXPECT_EQ(Plays(FeedbackSounds::kSolve), 1);
  engine.Advance(CoinCounter::kCountSeconds + 0.1);
  EXPECT_FALSE(counter->counting());
  EXPECT_EQ(counter->shown->text, std::to_string(start + reward));
  EXPECT_FALSE(counter->change->activeSelf());  // the change has floated away

  // A paid hint: the change is negative, in the loss colour, and the count goes down.
  hints()->BuySmallHint();
  Frame();
  Frame();
  EXPECT_EQ(counter->changeText->text, "\u2212" + std::to_string(GameTables::smallHintPrice[0]));
  EXPECT_EQ(counter->changeChip->color, counter->lossColor);
  EXPECT_GT(counter->displayed(), counter->balance());
  EXPECT_EQ(Plays(FeedbackSounds::kCoin), 1);  // coins going out make no coin sound
  engine.Advance(CoinCounter::kCountSeconds + 0.1);
  EXPECT_EQ(counter->shown->text, std::to_string(Saved().coins));
}

TEST_F(FeedbackTest, WithReducedMotionTheCounterJumpsAndTheChangeStillShows) {
  platform::SetAccessibility({.reducedMotion = true});
  WriteWords("CAT,DOG");
  Load();
  Solve(0);
  Frame();
  CoinCounter* counter = Counter();
  EXPECT_FALSE(counter->counting());
  EXPECT_EQ(counter->shown->text, std::to_string(Saved().coins));
  EXPECT_TRUE(counter->change->activeSelf());
}

TEST_F(FeedbackTest, SoundsAndTheVibrationFollowTheSoundSetting) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    SaveRecord record;
    record.soundOn = soundOn;
    WriteSave(record);
    WriteWords("CAT,DOG,EMU");
    Load();
    // The sound object outlives the scene: its counts go on from the last run.
    const int pulses = platform::Haptics::pulses(), solves = Plays(FeedbackSounds::kSolve),
              coins = Plays(FeedbackSounds::kCoin), errors = Plays(FeedbackSounds::kError);
    Solve(0);
    Frame();
    PressSlices({"G", "O", "D"});  // as long as every word, and none of them
    Frame();
    const int expected = soundOn ? 1 : 0;
    EXPECT_EQ(Plays(FeedbackSounds::kSolve) - solves, expected);
    EXPECT_EQ(Plays(FeedbackSounds::kCoin) - coins, expected);
    EXPECT_EQ(Plays(FeedbackSounds::kError) - errors, expected);
    EXPECT_EQ(platform::Haptics::pulses() - pulses, expected);  // one short buzz per solved word
  }
}

namespace {
std::vector<platform::Animation*> SquareClips(BoardController* board, int word) {
  std::vector<platform::Animation*> out;
  platform::GameObject* squares =
      board->wordLengthTiles->lengthTiles[static_cast<size_t>(word)]->Find("Squares");
  for (int i = 0; i < squares->childCount(); ++i)
    out.push_back(squares->GetChild(i)->GetComponent<platform::Animation>());
  return out;
}
}  // namespace

TEST_F(FeedbackTest, ASolvedWordsLettersFlyIntoItsSlotAndLandThere) {
  struct Case {
    const char* name;
    const char* words;
    int word;
    int flights;  // one per slice: letters, or pairs of letters once the words pass 25 letters
    const char* slot;
  };
  for (const Case& c : {Case{"single letters", "CAT,DOG", 0, 3, "CAT"},
                        Case{"pairs of letters", "HOUSE,TREE,A,MOUNTAINS,BRIDGES", 0, 3, "HOUSE"},
                        Case{"a one-letter word", "HOUSE,TREE,A,MOUNTAINS,BRIDGES", 2, 1, "A"}}) {
    SCOPED_TRACE(c.name);
    WriteSave(SaveRecord{});
    WriteWords(c.words);
    Load();
    engine.Layout();
    auto* flights = platform::FindObject("LetterFlights")->GetComponent<LetterFlights>();
    Solve(c.word);
    EXPECT_EQ(flights->flying(), c.flights);
    EXPECT_EQ(platform::FindObject("LetterFlights")->childCount(), c.flights);
    // Each slice lands on its own squares: HO on the first two, US on the next two, E on the last.
    platform::GameObject* squares =
        board()->wordLengthTiles->lengthTiles[static_cast<size_t>(c.word)]->Find("Squares");
    int square = 0;
    const auto destinations = flights->destinations();
    const auto slices = TilesOf(c.word);
    ASSERT_EQ(destinations.size(), slices.size());
    for (size_t k = 0; k < slices.size(); ++k) {
      const int letters = utf8::CountCodePoints(slices[k]->label->text);
      const platform::Rect first = squares->GetChild(square)->worldRect;
      const platform::Rect last = squares->GetChild(square + letters - 1)->worldRect;
      EXPECT_FLOAT_EQ(destinations[k].x, first.x) << k;
      EXPECT_FLOAT_EQ(destinations[k].x + destinations[k].w, last.x + last.w) << k;
      EXPECT_FLOAT_EQ(destinations[k].y, first.y) << k;
      square += letters;
    }
    for (platform::Animation* clip : SquareClips(board(), c.word)) {
      EXPECT_EQ(clip->playingName(), WordLengthTiles::kLetterLands);
      EXPECT_LT(clip->gameObject()->alpha, 0.01f);  // hidden until its letter arrives
    }
    engine.Advance(flights->remaining() + 0.25);
    EXPECT_EQ(flights->flying(), 0);
    EXPECT_EQ(platform::FindObject("LetterFlights")->childCount(), 0);
    for (platform::Animation* clip : SquareClips(board(), c.word)) {
      EXPECT_FALSE(clip->isPlaying());
      EXPECT_FLOAT_EQ(clip->gameObject()->alpha, 1);
    }
    EXPECT_EQ(board()->wordLengthTiles->SlotText(c.word), c.slot);
  }
}

TEST_F(FeedbackTest, WithReducedMotionNoLetterFliesAndTheSlotShowsTheWord) {
  platform::SetAccessibility({.reducedMotion = true});
  WriteWords("CAT,DOG");
  Load();
  Solve(0);
  EXPECT_EQ(platform::FindObject("LetterFlights")->GetComponent<LetterFlights>()->flying(), 0);
  for (platform::Animation* clip : SquareClips(board(), 0))
    EXPECT_EQ(clip->lastPlayed(), WordLengthTiles::kLetterAppears);
  engine.Advance(0.5);
  EXPECT_EQ(board()->wordLengthTiles->SlotText(0), "CAT");
}

// With reduced motion nothing on the board grows, shrinks or moves: the photo's and the tiles'
// start, press, shuffle and solve, the wrong word's shake, the slot's letters and the hints.
TEST_F(FeedbackTest, WithReducedMotionNothingOnTheBoardMoves) {
  platform::SetAccessibility({.reducedMotion = true});
  SaveRecord record;
  record.coins = 1000;
  record.completedLevels[0] = 1;
  WriteSave(record);
  scenes::SetStartSelection(1, 0, 0);  // level 2: the board alone, without the rules window
  WriteWords("CAT,DOG,EMU", 1);
  Load();
  int frames = 0, still = 0;
  const auto watch = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Frame();
      ++frames;
      bool moved = false;
      engine.ForEachActive([&](platform::GameObject& o) {
        moved = moved || o.animScale != 1 || o.animOffset.x != 0 || o.animOffset.y != 0;
      });
      if (!moved) ++still;
    }
  };
  watch(0.5);  // the tiles come in
  PressSlices({"D", "O", "G"});
  watch(0.5);  // pressed and solved, letters in the slot
  PressSlices({"T", "C", "A"});
  watch(0.5);  // not a word
  hints()->BuySmallHint();
  watch(0.5);
  hints()->Shuffle();
  watch(0.5);
  EXPECT_EQ(board()->solvedCount, 1);
  EXPECT_EQ(still, frames);
}

TEST_F(FeedbackTest, AHintsLettersFlashInTheSlotAsTheyAreBought) {
  SaveRecord record;
  record.coins = 1000;
  WriteSave(record);
  WriteWords("CAT,DOG");
  Load();
  WordLengthTiles::chosenWord = 1;  // the slot of DOG was pressed
  hints()->BuySmallHint();
  auto dog = SquareClips(board(), 1);
  EXPECT_EQ(dog[0]->playingName(), WordLengthTiles::kLetterBought);
  EXPECT_FALSE(dog[1]->isPlaying());
  auto* square = dog[0]->gameObject()->GetComponent<platform::Image>();
  const SlotLook& look = board()->wordLengthTiles->look;
  Frame();
  EXPECT_NE(square->color, look.hinted);  // still flashing
  engine.Advance(1.0);
  EXPECT_EQ(square->color, look.hinted);
  EXPECT_EQ(board()->wordLengthTiles->SlotText(1), "D__");
  // The big hint: the rest of the word flashes; the letter bought before stays as it is.
  WordLengthTiles::chosenWord = 1;
  hints()->BuyBigHint();
  EXPECT_FALSE(dog[0]->isPlaying());
  EXPECT_EQ(dog[1]->playingName(), WordLengthTiles::kLetterBought);
  EXPECT_EQ(dog[2]->playingName(), WordLengthTiles::kLetterBought);
  engine.Advance(1.0);
  EXPECT_EQ(board()->wordLengthTiles->SlotText(1), "DOG");
}

// Every answer is over before the player's next move: each feedback clip is shorter than 0.6 s,
// a long word's slot included.
TEST_F(FeedbackTest, EveryFeedbackClipIsShorterThanSixTenthsOfASecond) {
  WriteWords("MOUNTAINS,BRIDGES");  // nine squares in the first slot
  Load();
  struct Clip {
    platform::GameObject* object;
    const char* name;
  };
  std::vector<Clip> clips = {{text()->field, LetterTiles::kWrongWordClip},
                             {Counter()->change, CoinCounter::kChangeClip},
                             {hints()->shortOfCoinsNotice, Hints::kShortOfCoinsClip},
                             {board()->pleaseWait, "pleasewait_start"}};
  platform::GameObject* squares = board()->wordLengthTiles->lengthTiles[0]->Find("Squares");
  ASSERT_EQ(squares->childCount(), 9);
  for (int i = 0; i < squares->childCount(); ++i)
    for (const char* name : {WordLengthTiles::kLetterLands, WordLengthTiles::kLetterBought})
      clips.push_back({squares->GetChild(i), name});
  for (const Clip& c : clips) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.object, nullptr);
    const platform::AnimationClip* clip =
        c.object->GetComponent<platform::Animation>()->FindClip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_LT(clip->length(), 0.6f);
  }
}

TEST(CoinChangeText, SignsAndTheMinusSign) {
  struct Case {
    int delta;
    const char* text;
  };
  for (const Case& c : {Case{3, "+3"}, Case{10, "+10"}, Case{-60, "\u221260"},
                        Case{-630, "\u2212630"}, Case{-2147483647 - 1, "\u22122147483648"}})
    EXPECT_EQ(CoinCounter::ChangeText(c.delta), c.text) << c.delta;
}

TEST_F(FeedbackTest, AFinishedWordSetCelebratesWithConfettiThatLands) {
  WriteWords("CAT,DOG");
  WriteWords("SUN,SEA", 0, 1);
  Load();
  Solve(0);
  Solve(1);
  auto* confetti = platform::FindObject("Confetti")->GetComponent<platform::Confetti>();
  EXPECT_GT(confetti->alive(), 0);
  EXPECT_EQ(platform::FindObject("PleaseWait")->Find("Text")->GetComponent<platform::Text>()->text,
            GameTables::wordSetDone[0]);
  EXPECT_EQ(Plays(FeedbackSounds::kCelebrate), 1);
  engine.Advance(confetti->lifetime + 0.1);
  EXPECT_EQ(confetti->alive(), 0);
  EXPECT_EQ(platform::FindObject("Confetti")->childCount(), 0);
}

TEST_F(FeedbackTest, WithReducedMotionNoConfettiFlies) {
  platform::SetAccessibility({.reducedMotion = true});
  WriteWords("CAT,DOG");
  Load();
  Solve(0);
  Solve(1);
  EXPECT_EQ(platform::FindObject("Confetti")->GetComponent<platform::Confetti>()->alive(), 0);
  EXPECT_TRUE(platform::FindObject("PleaseWait") != nullptr);  // the celebration card stays
}

TEST_F(FeedbackTest, TheLevelsCoinsAreTheWordsOfItsFiveWordSetsTimesTheReward) {
  const char* lists[] = {"CAT,DOG", "SUN,SEA,SKY", "ONE", "TWO,SIX", "RED,TAN,ASH,OAK"};
  for (int set = 0; set < 5; ++set) WriteWords(lists[set], 1, set);
  EXPECT_EQ(LevelCoins::EarnedInLevel(1, 0), 12 * GameTables::coinsPerWord[1]);
  // A word list that cannot be read counts for nothing.
  fs::remove(fs::path(content) / "level_1" / "text" / "en_8.txt");
  EXPECT_EQ(LevelCoins::EarnedInLevel(1, 0), 11 * GameTables::coinsPerWord[1]);
  EXPECT_EQ(LevelCoins::EarnedInLevel(-1, 0), 0);
  EXPECT_EQ(LevelCoins::EarnedInLevel(99, 0), 0);
}
