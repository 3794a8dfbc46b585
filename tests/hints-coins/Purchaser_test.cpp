// The coin shop's store client against the test-mode store: connecting, the price labels, the
// store's own dialog, crediting the packs to the save file, and the purchase-problem window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/PurchaseSignals.h"
#include "hints-coins/CoinPacks.h"
#include "hints-coins/CreditedPurchases.h"
#include "hints-coins/PurchaseProblemWindow.h"
#include "hints-coins/Purchaser.h"
#include "hints-coins/ShopWindow.h"
#include "hints-coins/ThankYouWindow.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/services/Store.h"
#include "platform/services/TestStore.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"
#include "scenes/RunState.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the six X's inside the string's own buffer, so the pattern has to be a writable
// local. On failure the result is an empty string, not an exception.
std::string MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "brivolan-shop-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The fixture runs a Purchaser in a small engine scene against the test store, with a temporary
// folder for its files. Scene 0 holds the shop and scene 1 is empty, so loading scene 1 takes the
// shop down. Member order matters: engine is built before events, which takes it, and is destroyed
// after it.
class PurchaserTest : public ::testing::Test {
 protected:
  PurchaserTest() : data(MakeTempDir()), events(engine) {
    // The data path is set before WriteCoins, so that the save lands in the temporary folder, and
    // the packs are listed after Install, so that they go into the new store.
    Application::SetPersistentDataPath(data);
    Settings::Reset();
    Store::Install(nullptr);  // a fresh test store
    scenes::ResetRunState();
    ListCoinPacksInTestStore();
    // A starting balance other than zero tells adding from overwriting: the first pack must give
    // 345, not 300.
    WriteCoins(45);
    engine.RegisterScene(0, [this](Scene& scene) { Build(scene); });
    engine.RegisterScene(1, [](Scene&) {});
  }
  ~PurchaserTest() override {
    engine.LoadSceneImmediately(1);  // the Purchaser goes before its store
    Store::Install(nullptr);
    Settings::Reset();
    // The language is a global that outlasts the fixture, so a test that changed it must not hand
    // it on to the next one.
    Languages::current = 0;
    // With an error_code, remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  // The shop's part of a scene: the Purchaser with its four price labels and the hidden
  // purchase-problem window.
  void Build(Scene& scene) {
    GameObject* shop = scene.CreateObject("Shop");
    purchaser = shop->AddComponent<Purchaser>();
    for (int i = 0; i < 4; ++i) {
      auto* label = shop->CreateChild("Price" + std::to_string(i))->AddComponent<Text>();
      label->text = "for ...";
      purchaser->priceLabels[i] = label;
    }
    problem = scene.CreateObject("ProblemWindow");
    problem->AddComponent<Animation>()->AddClip(
        AnimationClip::Make("problempurchase_anim", {Tween::Alpha(0, 0.2f, 0, 1)}));
    // Hidden from the start, so finding it active later shows that the Purchaser opened it.
    problem->SetActive(false);
    purchaser->problemWindow = problem;
  }
  // The zero-length frame adds no time, so the store's one-second wait is still ahead when Open
  // returns, and a test can press a button before the answer.
  void Open() {
    engine.LoadSceneImmediately(0);
    engine.Frame(0);  // the Purchaser starts and connects
  }
  // A fatal assertion in a helper returns from the helper alone; the test that called it goes on.
  void OpenReady() {
    Open();
    engine.Advance(1.0);  // the test store answers after a second
    ASSERT_TRUE(Purchaser::IsInitialized());
  }

  // Saves a whole new record, so everything but the coins goes back to the record's defaults.
  void WriteCoins(int coins) {
    SaveRecord record;
    record.coins = coins;
    SaveFile::Write(record);
  }
  // Loads a new record at each call, so the checks see what was saved and not a number the
  // Purchaser holds in memory.
  int SavedCoins() const {
    SaveRecord record;
    record.Load();
    return record.coins;
  }

  // The cast to a reference throws std::bad_cast if another kind of store is installed.
  TestStore& store() const { return dynamic_cast<TestStore&>(Store::Get()); }
  // The dialog hangs under the persistent root, not in the shop's scene. A missing dialog, an
  // unknown name and an object without a button all give null.
  Button* DialogButton(const std::string& name) {
    GameObject* dialog = engine.persistentRoot()->FindDeep("TestStoreDialog", false);
    GameObject* o = dialog ? dialog->FindDeep(name, false) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // A finger on the store dialog's button, as the player presses it.
  void TapDialog(const std::string& name) {
    Button* b = DialogButton(name);
    ASSERT_NE(b, nullptr) << name;
    // Layout runs before the rectangle is read, because the tap needs the button's present
    // position. Press and release go in at the same point but in separate frames, and one more
    // frame passes before the caller checks the outcome.
    engine.Layout();
    const Vec2 at = b->gameObject()->worldRect.Center();
    engine.PushPointer({PointerPhase::Down, at, 0});
    engine.Frame(0.016);
    engine.PushPointer({PointerPhase::Up, at, 0});
    engine.Frame(0.016);
    engine.Frame(0.016);
  }
  // The pack buttons' operations.
  void PressPack(int pack) {
    // Tests number the packs from 1 and BuyPack counts from 0, so pack 2 becomes BuyPack(1). Any
    // number outside 1 to 3 lands on the last pack.
    switch (pack) {
      case 1:
        return purchaser->BuyPack(0);
      case 2:
        return purchaser->BuyPack(1);
      case 3:
        return purchaser->BuyPack(2);
      default:
        return purchaser->BuyPack(3);
    }
  }
  // Presses a pack button and confirms in the store's dialog.
  void Buy(int pack) {
    PressPack(pack);
    engine.Frame(0.016);
    ASSERT_TRUE(store().dialogOpen());
    TapDialog("Confirm");
  }
  // An active window is not enough: its opening clip must have been played too.
  bool ProblemShown() const {
    return problem->activeSelf() &&
           problem->GetComponent<Animation>()->lastPlayed() == "problempurchase_anim";
  }

  std::string data;
  Engine engine;
  EventSystem events;
  // Build sets this and problem anew at each load of scene 0, so a pointer copied before a reload
  // must not be used after it.
  Purchaser* purchaser = nullptr;
  GameObject* problem = nullptr;
};

}  // namespace

TEST_F(PurchaserTest, EachPaidPackIsCreditedToTheSaveFile) {
  struct Case {
    int pack;
    const char* dialog;
    int coins;
  };
  const Case cases[] = {{1, "Buy 300 coins for $0.99?", 300},
                        {2, "Buy 1500 coins for $2.99?", 1500},
                        {3, "Buy 3000 coins for $4.99?", 3000},
                        {4, "Buy 9000 coins for $9.99?", 9000}};
  OpenReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Going back to 45 makes the cases independent: the second expects 1545, whatever the first
    // one added.
    WriteCoins(45);
    // The flag stays up once a credit has raised it, and no board is here to take it down. Left
    // alone, the first case's flag would satisfy the later ones.
    PurchaseSignals::purchaseCredited = false;
    // Buy would confirm at once; the steps are apart here to look at the dialog and the balance in
    // between.
    PressPack(c.pack);
    engine.Frame(0.016);
    EXPECT_EQ(store().dialogText(), c.dialog);
    EXPECT_EQ(SavedCoins(), 45);  // nothing before the player confirms
    TapDialog("Confirm");
    EXPECT_FALSE(store().dialogOpen());
    EXPECT_EQ(SavedCoins(), 45 + c.coins);
    EXPECT_TRUE(PurchaseSignals::purchaseCredited);
    EXPECT_EQ(PurchaseSignals::lastCreditedCoins, c.coins);
    EXPECT_EQ(store().unfinishedTransactions(), 0);  // answered Complete: it can be bought again
    EXPECT_FALSE(problem->activeSelf());
  }
}

TEST_F(PurchaserTest, TwoPurchasesInOneRunCreditBoth) {
  OpenReady();
  Buy(1);
  Buy(4);
  // The second credit has to start from the saved result of the first: 45 + 300 = 345, then 9345.
  // The signal below carries the last pack alone, not the sum.
  EXPECT_EQ(SavedCoins(), 45 + 300 + 9000);
  EXPECT_EQ(PurchaseSignals::lastCreditedCoins, 9000);
  Buy(1);  // a consumable sells again
  EXPECT_EQ(SavedCoins(), 45 + 300 + 9000 + 300);
  EXPECT_EQ(PurchaseSignals::lastCreditedCoins, 300);
}

TEST_F(PurchaserTest, CancellingInTheStoreDialogChangesNothing) {
  OpenReady();
  LogCapture log;
  purchaser->BuyPack(2);
  engine.Frame(0.016);
  TapDialog("Cancel");
  EXPECT_FALSE(store().dialogOpen());
  EXPECT_TRUE(log.Contains("cancelled by the player"));
  EXPECT_EQ(SavedCoins(), 45);
  EXPECT_FALSE(PurchaseSignals::purchaseCredited);
  EXPECT_EQ(PurchaseSignals::lastCreditedCoins, 0);
  // The player's own cancelling is no store failure, so the problem window stays hidden.
  EXPECT_FALSE(problem->activeSelf());
}

TEST_F(PurchaserTest, OnlyTheExactIdentifiersCredit) {
  OpenReady();
  for (const char* id :
       {"COM.KELMOR.THREE", "com.kelmor.Three", "com.kelmor.three ", "com.kelmor.five", ""}) {
    SCOPED_TRACE(id);
    Product product;
    product.definition.id = id;
    // An unknown identifier is still answered Complete, which finishes the transaction without a
    // credit. Each case has its own transaction name, so none can be passed over as a repeat of
    // another.
    EXPECT_EQ(purchaser->ProcessPurchase({&product, std::string("T-") + id}),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(SavedCoins(), 45);
    EXPECT_FALSE(PurchaseSignals::purchaseCredited);
    EXPECT_EQ(PurchaseSignals::lastCreditedCoins, 0);
  }
  EXPECT_EQ(purchaser->ProcessPurchase({nullptr, "T-none"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(SavedCoins(), 45);
}

TEST_F(PurchaserTest, ATransactionDeliveredTwiceIsCreditedOnce) {
  OpenReady();
  // The pack at index 1 is worth 1500 coins. ProcessPurchase is called directly, standing in for a
  // delivery by the store, so the test can choose the transaction identifier.
  Product* two =
      Purchaser::storeController->products().WithID(std::string(kCoinPacks[1].productId));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(purchaser->ProcessPurchase({two, "T-7"}), PurchaseProcessingResult::Complete);
  // Lowered by hand, so that a flag raised by the repeated delivery would be noticed.
  PurchaseSignals::purchaseCredited = false;
  EXPECT_EQ(purchaser->ProcessPurchase({two, "T-7"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(SavedCoins(), 45 + 1500);
  EXPECT_FALSE(PurchaseSignals::purchaseCredited);  // no second thank-you either
  // Another transaction of the same pack is a new purchase.
  purchaser->ProcessPurchase({two, "T-8"});
  EXPECT_EQ(SavedCoins(), 45 + 3000);
  // The memory outlives the scene: a redelivery to the next board's Purchaser is no credit.
  OpenReady();
  // The reload made a new connection, so the product is looked up again through the new
  // controller.
  two = Purchaser::storeController->products().WithID(std::string(kCoinPacks[1].productId));
  purchaser->ProcessPurchase({two, "T-7"});
  EXPECT_EQ(SavedCoins(), 45 + 3000);
  // It keeps the last few: after many others, the oldest would be credited again.
  for (size_t i = 0; i < credited_purchases::kKept; ++i)
    purchaser->ProcessPurchase({two, "U-" + std::to_string(i)});
  // Exactly kKept newer identifiers have pushed out T-7 and T-8, which leaves U-0 as the oldest
  // still remembered. From a balance of 0, U-0 must add nothing and T-7 must add 1500.
  WriteCoins(0);
  purchaser->ProcessPurchase({two, "U-0"});
  EXPECT_EQ(SavedCoins(), 0);
  purchaser->ProcessPurchase({two, "T-7"});
  EXPECT_EQ(SavedCoins(), 1500);
}

TEST_F(PurchaserTest, APackButtonBeforeTheStoreIsReadyOpensTheProblemWindow) {
  Open();
  EXPECT_FALSE(Purchaser::IsInitialized());
  purchaser->BuyPack(0);
  engine.Frame(0.016);
  EXPECT_TRUE(ProblemShown());
  EXPECT_FALSE(store().dialogOpen());
  // The labels keep the scene's text until the store answers.
  EXPECT_EQ(purchaser->priceLabels[0]->text, "for ...");
  // Hidden again by hand, so the last check shows that the second press did not open it.
  problem->SetActive(false);
  engine.Advance(1.0);
  purchaser->BuyPack(0);
  engine.Frame(0.016);
  EXPECT_TRUE(store().dialogOpen());
  EXPECT_FALSE(problem->activeSelf());
}

TEST_F(PurchaserTest, AStoreThatCannotSellOpensTheProblemWindow) {
  struct Case {
    const char* mode;
    std::string product;
  };
  // Three kinds of refusal: two store modes that cannot sell, and a working store asked for a
  // product outside its list.
  for (const Case& c :
       {Case{"unavailable", std::string(kCoinPacks[1].productId)},
        Case{"fail", std::string(kCoinPacks[1].productId)}, Case{"ready", "com.kelmor.five"}}) {
    SCOPED_TRACE(c.mode);
    Settings::Set("store.mode", c.mode);
    Open();
    // OpenReady would not do here, since it insists on a connected Purchaser.
    engine.Advance(1.0);
    // The third product belongs to no pack, so the purchase goes by identifier and not by pack
    // index.
    purchaser->BuyProduct(c.product);
    engine.Advance(0.1);
    EXPECT_TRUE(ProblemShown());
    EXPECT_FALSE(store().dialogOpen());
    EXPECT_EQ(SavedCoins(), 45);
    EXPECT_FALSE(PurchaseSignals::purchaseCredited);
  }
}

TEST_F(PurchaserTest, ThePriceLabelsShowTheStoresPricesInTheInterfaceLanguage) {
  struct Case {
    int language;
    std::array<const char*, 4> labels;
  };
  const Case cases[] = {
      {0, {"for $0.99", "for $2.99", "for $4.99", "for $9.99"}},
      {2, {"за 79 ₽", "за 229 ₽", "за 399 ₽", "за 799 ₽"}},
      {5, {"für 0,99 €", "für 2,99 €", "für 4,99 €", "für 9,99 €"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Languages::current = c.language;
    // Each case loads the scene again, which puts the labels back to "for ...", so a text left
    // from the language before cannot pass.
    Open();
    engine.Advance(1.0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(purchaser->priceLabels[i]->text, c.labels[i]) << i;
  }
}

TEST_F(PurchaserTest, ThePurchaserOfTheNextSceneConnectsAgain) {
  OpenReady();
  engine.LoadSceneImmediately(1);
  // The store pointers are static and must be cleared along with their Purchaser; otherwise the
  // next scene would find the old connection in them.
  EXPECT_EQ(Purchaser::storeController, nullptr);
  EXPECT_EQ(Purchaser::storeExtensions, nullptr);
  OpenReady();
  Buy(2);
  EXPECT_EQ(SavedCoins(), 45 + 1500);
}

// The three windows' texts, written when each window first opens.
TEST(ShopWindowTexts, EachWindowWritesItsTextsInTheInterfaceLanguage) {
  Engine engine;
  struct Case {
    int language;
    std::array<const char*, 4> packs;
  };
  for (const Case& c : {Case{2, {"НЕМНОГО", "БОЛЬШЕ", "МНОГО", "БОГАТСТВО"}},
                        Case{0, {"SOME COINS", "MORE COINS", "MANY COINS", "FORTUNE"}}}) {
    SCOPED_TRACE(c.language);
    Languages::current = c.language;
    // Emptied so that the rows found further down were filled by this round's shop window.
    GameTables::packNames.Clear();
    const int L = c.language;
    // The first row of texts belongs to the thank-you window, the second to the problem window;
    // the columns are title, message and button.
    Text *title = nullptr, *packs[4] = {}, *texts[2][3] = {};
    // The builder captures this round's locals by reference, so it is registered again in each
    // round and must run before the round ends.
    engine.RegisterScene(0, [&](Scene& scene) {
      auto label = [&](GameObject* o) { return o->CreateChild("Label")->AddComponent<Text>(); };
      auto* shop = scene.CreateObject("Shop");
      auto* w = shop->AddComponent<ShopWindow>();
      w->title = title = label(shop);
      for (int i = 0; i < 4; ++i) w->packNames[i] = packs[i] = label(shop);
      auto* thanks = scene.CreateObject("Thanks")->AddComponent<ThankYouWindow>();
      auto* problem = scene.CreateObject("Problem")->AddComponent<PurchaseProblemWindow>();
      thanks->title = texts[0][0] = label(thanks->gameObject());
      thanks->message = texts[0][1] = label(thanks->gameObject());
      thanks->okLabel = texts[0][2] = label(thanks->gameObject());
      problem->title = texts[1][0] = label(problem->gameObject());
      problem->message = texts[1][1] = label(problem->gameObject());
      problem->okLabel = texts[1][2] = label(problem->gameObject());
    });
    engine.LoadSceneImmediately(0);
    engine.Frame(0);
    EXPECT_EQ(title->text, GameTables::getCoins[L]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(packs[i]->text, c.packs[i]);
    EXPECT_TRUE(GameTables::packNames.HasRow(6));  // the whole table, for every language
    EXPECT_EQ(texts[0][0]->text, GameTables::success[L]);
    EXPECT_EQ(texts[0][1]->text, GameTables::thanksForPurchase[L]);
    EXPECT_EQ(texts[0][2]->text, GameTables::ok[L]);
    EXPECT_EQ(texts[1][0]->text, GameTables::cancelled[L]);
    EXPECT_EQ(texts[1][1]->text, GameTables::purchasesDisabled[L]);
    EXPECT_EQ(texts[1][2]->text, GameTables::ok[L]);
  }
  Languages::current = 0;
}

namespace {

// A paid purchase delivered again after a restart (nothing in memory) is not credited again:
// the identifiers of credited purchases are kept in a file beside the save.
TEST_F(PurchaserTest, APurchaseDeliveredAgainAfterARestartIsNotCreditedAgain) {
  OpenReady();
  Product* two =
      Purchaser::storeController->products().WithID(std::string(kCoinPacks[1].productId));
  EXPECT_EQ(purchaser->ProcessPurchase({two, "R-1"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(SavedCoins(), 45 + 1500);
  EXPECT_EQ(credited_purchases::Load(), (std::vector<std::string>{"R-1"}));

  // Without this the transaction would be refused from memory, and the file would go untested.
  Purchaser::ForgetTransactions();  // a new run remembers nothing but the files
  OpenReady();
  two = Purchaser::storeController->products().WithID(std::string(kCoinPacks[1].productId));
  EXPECT_EQ(purchaser->ProcessPurchase({two, "R-1"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(SavedCoins(), 45 + 1500);
}

// The store's purchase is consumed only once its coins are saved.
TEST_F(PurchaserTest, APurchaseWhoseCoinsCannotBeSavedStaysPending) {
  OpenReady();
  Product* one =
      Purchaser::storeController->products().WithID(std::string(kCoinPacks[0].productId));
  // The disk is full: no file can be written beside the save file.
  SetFileFaultHook([](FileStep step, const std::string& path) {
    // The hook returns the error to fail with, or 0 to let the step go on. Only paths made of the
    // save path plus a dot and more are hit, so the save itself can still be read.
    return step == FileStep::Open && path.starts_with(SaveFile::SavePath() + ".") ? ENOSPC : 0;
  });
  EXPECT_EQ(purchaser->ProcessPurchase({one, "P-1"}), PurchaseProcessingResult::Pending);
  SetFileFaultHook(nullptr);
  EXPECT_FALSE(PurchaseSignals::purchaseCredited);
  // The identifier must not be kept when the coins were not saved: the next delivery would be
  // taken for a repeat and the paid coins lost.
  EXPECT_TRUE(credited_purchases::Load().empty());
  EXPECT_EQ(SavedCoins(), 45);
  EXPECT_EQ(purchaser->ProcessPurchase({one, "P-1"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(SavedCoins(), 45 + 300);
}

// The file is outside input: lines that are no identifier the game writes are skipped, and it
// never holds more than the last kKept.
TEST(CreditedPurchases, TheFileKeepsPlainIdentifiersAndOnlyTheLastOnes) {
  const std::string dir = MakeTempDir();
  Application::SetPersistentDataPath(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before Load.
  // Refused are the empty line, the one with a space, the 200 characters and the control
  // character.
  std::ofstream(credited_purchases::Path()) << "A-1\n\nbad id\n"
                                            << std::string(200, 'x') << "\nB-2\n\x01\n";
  EXPECT_EQ(credited_purchases::Load(), (std::vector<std::string>{"A-1", "B-2"}));
  for (size_t i = 0; i < credited_purchases::kKept + 5; ++i)
    ASSERT_TRUE(credited_purchases::Add("N-" + std::to_string(i)));
  const auto ids = credited_purchases::Load();
  ASSERT_EQ(ids.size(), credited_purchases::kKept);
  // Of kKept + 5 additions the first five have dropped out again, along with A-1 and B-2, and the
  // newest stands last.
  EXPECT_EQ(ids.back(), "N-" + std::to_string(credited_purchases::kKept + 4));
  EXPECT_FALSE(credited_purchases::Contains("A-1"));
  // A line break inside an identifier would turn it into two lines of the file.
  EXPECT_FALSE(credited_purchases::Add("no\nnewline"));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
