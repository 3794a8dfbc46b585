// The back key on the board closes the topmost open window first, as on any phone; only with no
// window open does it leave the board.
#include <gtest/gtest.h>

#include <string>

#include "../board/BoardFixture.h"
#include "platform/core/Engine.h"
#include "windows/BoardWindows.h"

using namespace boardtest;

namespace {

class BackKeyWindows : public BoardTest {
 protected:
  void Back() {
    engine.PushKey(platform::Key::Escape);
    engine.Frame(1.0 / 60.0);
    engine.Advance(0.6);  // closing clips end
  }
  bool Open(const char* name) { return platform::FindObject(name) != nullptr; }
};

TEST_F(BackKeyWindows, BackClosesTheTopmostWindowBeforeItLeavesTheBoard) {
  struct Case {
    const char* window;
    bool leaves;  // the window's own way out leaves the board (the victory window's NEXT)
  };
  for (const Case c :
       {Case{"PurchaseWindow", false}, Case{"PanelBigImage", false}, Case{"RulesWindow", false},
        Case{"RateWindow", false}, Case{"ThankYouWindow", false},
        Case{"ProblemPurchaseWindow", false}, Case{"VictoryWindow", true}}) {
    SCOPED_TRACE(c.window);
    WriteWords("CAT,DOG");
    Load();
    engine.Advance(1.0);
    // The first word set opens with the rules: the case of the rules window itself.
    ASSERT_TRUE(Open("RulesWindow"));
    if (std::string(c.window) != "RulesWindow") {
      Back();
      ASSERT_FALSE(Open("RulesWindow"));
      platform::GameObject* window = engine.activeScene()->root()->Find(c.window);
      ASSERT_NE(window, nullptr);
      BoardWindows::Open(window, "");
      engine.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(Open(c.window));
    Back();
    EXPECT_FALSE(Open(c.window));
    EXPECT_EQ(engine.activeSceneIndex(), c.leaves ? 1 : 2);
    if (!c.leaves) {
      Back();  // nothing open now: one scene down
      EXPECT_EQ(engine.activeSceneIndex(), 1);
    }
  }
}

TEST_F(BackKeyWindows, TwoWindowsCloseOneBackAtATime) {
  WriteWords("CAT,DOG");
  Load();
  engine.Advance(1.0);
  if (Open("RulesWindow")) Back();
  auto* root = engine.activeScene()->root();
  BoardWindows::Open(root->Find("PurchaseWindow"), "");
  BoardWindows::Open(root->Find("ThankYouWindow"), "");  // above the shop
  engine.Frame(1.0 / 60.0);
  Back();
  EXPECT_FALSE(Open("ThankYouWindow"));
  EXPECT_TRUE(Open("PurchaseWindow"));
  Back();
  EXPECT_FALSE(Open("PurchaseWindow"));
  EXPECT_EQ(engine.activeSceneIndex(), 2);
}

}  // namespace
