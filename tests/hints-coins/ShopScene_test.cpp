// The coin shop as the board scene wires it: the way in from the top bar, the pack buttons, the
// store's dialog, the thank-you and purchase-problem windows and the refreshed coin count.
#include "../board/BoardFixture.h"
#include "board/PurchaseSignals.h"
#include "localisation/GameTables.h"
#include "platform/io/Settings.h"
#include "platform/services/Store.h"
#include "platform/services/TestStore.h"
#include "platform/ui/Animation.h"

using namespace boardtest;

namespace {

class ShopSceneTest : public BoardTest {
 protected:
  ShopSceneTest() {
    platform::Settings::Reset();
    platform::Store::Install(nullptr);
    Purchaser::ForgetTransactions();
  }
  ~ShopSceneTest() override {
    engine.LoadSceneImmediately(1);
    platform::Store::Install(nullptr);
    platform::Settings::Reset();
  }
  // The board of "CAT,DOG" on level 0 in `language`, with `coins` in the record.
  void Open(int language, int coins) {
    scenes::SetStartSelection(0, language, 0);
    SaveRecord record;
    record.coins = coins;
    WriteSave(record);
    WriteWords("CAT,DOG", 0, 0, std::string(GameTables::wordListCode[language]));
    Load();
    ASSERT_TRUE(board()->built());
    if (auto* rules = platform::FindObject("RulesWindow")) rules->SetActive(false);
  }
  static platform::GameObject* Window(const char* name) { return platform::FindObject(name); }
  // The pack rows of the open shop, in order.
  static platform::GameObject* Pack(int i) {
    return Window("PurchaseWindow")->FindDeep("Pack" + std::to_string(i));
  }
  static std::string Text(platform::GameObject* o, const char* child) {
    return o->FindDeep(child)->GetComponent<platform::Text>()->text;
  }
  static void PressObject(platform::GameObject* o) { o->GetComponent<platform::Button>()->Press(); }
  platform::TestStore& store() const {
    return dynamic_cast<platform::TestStore&>(platform::Store::Get());
  }
  platform::GameObject* DialogObject(const char* name) {
    auto* dialog = engine.persistentRoot()->FindDeep("TestStoreDialog", false);
    return dialog ? dialog->FindDeep(name, false) : nullptr;
  }
};

}  // namespace

TEST_F(ShopSceneTest, TheRussianShopShowsThePackNamesAndThePricesOnceTheStoreIsReady) {
  Open(2, 180);
  PressObject(platform::FindObject("Coins"));  // the coin count opens the shop
  Frame();
  ASSERT_NE(Window("PurchaseWindow"), nullptr);
  EXPECT_EQ(Text(Window("PurchaseWindow"), "Head"), GameTables::getCoins[2]);
  const char* names[] = {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"};
  const char* prices[] = {"за 79 ₽", "за 229 ₽", "за 399 ₽", "за 799 ₽"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(Pack(i), "Name"), names[i]);
    EXPECT_EQ(Text(Pack(i)->FindDeep("Buy"), "Text"), "за ...");  // the store has not answered
  }
  engine.Advance(1.0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(Pack(i)->FindDeep("Buy"), "Text"), prices[i]);
}

TEST_F(ShopSceneTest, APackBoughtInTheShopIsCreditedAndThanked) {
  Open(0, 45);
  engine.Advance(1.0);
  hints()->BuySmallHint();  // 45 coins do not buy a small hint: the shop opens
  engine.Advance(Hints::kShortOfCoinsSeconds + 0.05);  // after the not-enough-coins notice
  ASSERT_NE(Window("PurchaseWindow"), nullptr);
  PressObject(Pack(2)->FindDeep("Buy"));
  Frame();
  ASSERT_TRUE(store().dialogOpen());
  EXPECT_EQ(store().dialogText(), "Buy 3000 coins for $4.99?");
  PressObject(DialogObject("Confirm"));
  Frame();
  Frame();
  EXPECT_EQ(Saved().coins, 3045);
  EXPECT_EQ(board()->coinsText->text, "3045");
  EXPECT_EQ(PurchaseSignals::lastCreditedCoins, 3000);
  EXPECT_FALSE(
      PurchaseSignals::purchaseCredited);  // the board took it and opened the thank-you window
  platform::GameObject* thanks = Window("ThankYouWindow");
  ASSERT_NE(thanks, nullptr);
  EXPECT_EQ(Text(thanks, "Head"), "SUCCESS");
  EXPECT_EQ(Text(thanks, "Body"), "Thank you for your purchase");
  // Drawn above the shop, which stays open behind it.
  EXPECT_NE(Window("PurchaseWindow"), nullptr);
  EXPECT_GT(thanks->GetSiblingIndex(), Window("PurchaseWindow")->GetSiblingIndex());
  PressObject(thanks->FindDeep("OkButton"));
  EXPECT_EQ(Window("ThankYouWindow"), nullptr);
  // Now the small hint is paid.
  hints()->BuySmallHint();
  EXPECT_EQ(Saved().coins, 3045 - GameTables::smallHintPrice[0]);
  PurchaseSignals::lastCreditedCoins = 0;
}

TEST_F(ShopSceneTest, APackButtonBeforeTheStoreIsReadyOpensTheProblemWindowAboveTheShop) {
  Open(0, 45);
  PressObject(platform::FindObject("Coins"));
  PressObject(Pack(0)->FindDeep("Buy"));
  Frame();
  platform::GameObject* problem = Window("ProblemPurchaseWindow");
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->GetComponent<platform::Animation>()->lastPlayed(), "problempurchase_anim");
  EXPECT_EQ(Text(problem, "Head"), "CANCELLED");
  EXPECT_EQ(Text(problem, "Body"), "In-app purchases are disabled");
  EXPECT_GT(problem->GetSiblingIndex(), Window("PurchaseWindow")->GetSiblingIndex());
  EXPECT_FALSE(store().dialogOpen());
  PressObject(problem->FindDeep("OkButton"));
  EXPECT_EQ(Window("ProblemPurchaseWindow"), nullptr);
  EXPECT_EQ(Saved().coins, 45);
}
