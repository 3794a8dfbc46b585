/*
 * Runs the test store through initialisation, pricing, its purchase dialog and unfinished
 * transactions, using a listener that records each event it receives. Initialize answers after a
 * delay on the engine's clock and hands over the controller through which purchases are started.
 * The dialog opens inside InitiatePurchase, but successes and failures reach the listener in a
 * frame, so tests run a frame before reading what it recorded. A purchase answered with Pending
 * stays in the store and is offered again at the next initialisation. The listing and the settings
 * are shared by the whole process, so the fixture sets them again for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/services/Store.h"
#include "platform/services/TestStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"

using namespace platform;

namespace {

const char* const kOne = "com.kelmor.one";
const char* const kTwo = "com.kelmor.two";
const char* const kThree = "com.kelmor.three";
const char* const kFour = "com.kelmor.four";

// The products a game would list in the store.
void ListFourPacks() {
  // The order matters to the price tests: they expect the first entry of a store.prices list to
  // belong to the first pack, and so on.
  TestStore::SetListing({{kOne, "300 coins", "A small pile of coins"},
                         {kTwo, "1500 coins", "A bag of coins"},
                         {kThree, "3000 coins", "A chest of coins"},
                         {kFour, "9000 coins", "A fortune in coins"}});
}

// Records every store event, and whether it arrived inside a frame.
struct Listener : IStoreListener {
  // Only a reference is kept, so the engine must outlive the listener.
  explicit Listener(Engine& e) : engine(e) {}
  void OnInitialized(IStoreController* c, IExtensionProvider* x) override {
    controller = c;
    extensions = x;
    ++initialized;
    // With &= a single event outside a frame turns the flag false for good, whatever comes later.
    allInFrame &= engine.inFrame();
  }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    initFailures.push_back(reason);
    allInFrame &= engine.inFrame();
  }
  // Returns whatever the test has put into `answer`: Complete closes the transaction, Pending
  // leaves it open in the store.
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
    paid.push_back(e.purchasedProduct->definition.id);
    transactions.push_back(e.transactionId);
    allInFrame &= engine.inFrame();
    return answer;
  }
  // Stores a copy of the product's id instead of the pointer, so the record can be read
  // independently of the store. The product must not be null.
  void OnPurchaseFailed(Product* product, PurchaseFailureReason reason) override {
    failed.push_back({product->definition.id, reason});
    allInFrame &= engine.inFrame();
  }

  Engine& engine;
  IStoreController* controller = nullptr;
  IExtensionProvider* extensions = nullptr;
  int initialized = 0;
  std::vector<InitializationFailureReason> initFailures;
  std::vector<std::string> paid;
  std::vector<std::string> transactions;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  // Starts true, so it also holds for a listener that heard nothing. It means something only
  // together with a check that an event arrived.
  bool allInFrame = true;
};

// Without arguments it configures all four packs. Tests pass a shorter or odd list to see how the
// store treats missing, unknown or repeated ids.
ConfigurationBuilder Packs(std::vector<const char*> ids = {kOne, kTwo, kThree, kFour}) {
  auto builder = ConfigurationBuilder::Instance(StandardStoreModule::Instance());
  for (const char* id : ids) builder.AddProduct(id, ProductType::Consumable);
  return builder;
}

// The engine is declared before the event system and the listener, which both refer to it, so it
// is destroyed after them.
struct StoreTest : ::testing::Test {
  StoreTest() : events(engine), listener(engine) {
    Settings::Reset();
    // Done before the store is created and repeated for each test, because the listing outlives
    // any single store object.
    ListFourPacks();
    engine.RegisterScene(0, [](Scene&) {});
    engine.RegisterScene(1, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    auto s = std::make_unique<TestStore>();
    store = s.get();
    Store::Install(std::move(s));
  }
  ~StoreTest() override {
    // Runs before the members are destroyed, so the store is uninstalled while the listener and
    // engine still exist.
    Store::Install(nullptr);
    Settings::Reset();
  }
  // Initialises with the four packs and waits for the answer.
  IStoreController* Ready(Listener& l) {
    // Expects the default delay of one second. The returned controller is null if initialisation
    // failed, which is why callers assert on it first.
    store->Initialize(&l, Packs());
    engine.Advance(1);
    return l.controller;
  }
  // Looks for the button only inside the dialog, so an object of the same name elsewhere can't be
  // taken for it. Null means that the dialog or the button isn't there or isn't active.
  Button* DialogButton(const std::string& name) {
    GameObject* dialog = engine.persistentRoot()->FindDeep("TestStoreDialog", false);
    GameObject* o = dialog ? dialog->FindDeep(name, false) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // Press and release are handled in separate frames, so whatever the tap triggers can reach the
  // listener before this returns.
  void Tap(Vec2 at) {
    engine.PushPointer({PointerPhase::Down, at, 0});
    engine.Frame(0.016);
    engine.PushPointer({PointerPhase::Up, at, 0});
    engine.Frame(0.016);
  }
  void TapButton(const std::string& name) {
    Button* b = DialogButton(name);
    ASSERT_NE(b, nullptr) << name;
    // The button's rectangle is read right after this, so the layout has to be current. If the
    // assertion above fails, only this helper ends, not the calling test.
    engine.Layout();
    Tap(b->gameObject()->worldRect.Center());
  }

  Engine engine;
  EventSystem events;
  Listener listener;
  TestStore* store = nullptr;
};

TEST_F(StoreTest, InitialisesAfterTheDelayWithTheConfiguredProductsOnly) {
  store->Initialize(&listener, Packs({kOne, kThree}));
  engine.Frame(0);
  // While waiting for its answer the store asks for no frames; it only sets a wake-up time, here
  // exactly 1.0.
  EXPECT_FALSE(engine.needsFrame());
  ASSERT_TRUE(engine.nextDeadline());
  EXPECT_DOUBLE_EQ(*engine.nextDeadline(), 1.0);
  engine.Advance(0.9);
  EXPECT_EQ(listener.initialized, 0);
  engine.Advance(0.1);
  ASSERT_EQ(listener.initialized, 1);
  EXPECT_TRUE(listener.initFailures.empty());
  EXPECT_TRUE(listener.allInFrame);
  ASSERT_NE(listener.controller, nullptr);
  EXPECT_NE(listener.extensions, nullptr);

  ProductCollection& products = listener.controller->products();
  Product* one = products.WithID(kOne);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->definition.id, kOne);
  EXPECT_EQ(one->definition.type, ProductType::Consumable);
  EXPECT_TRUE(one->availableToPurchase);
  EXPECT_EQ(one->metadata.localizedPriceString, "$0.99");
  EXPECT_EQ(one->metadata.isoCurrencyCode, "USD");
  EXPECT_NE(products.WithID(kThree), nullptr);
  // Not configured, differently spelt, or unknown: none.
  for (const char* id : {kTwo, "com.kelmor.ONE", "Com.kelmor.one", "com.kelmor.one ", "", "nope"})
    EXPECT_EQ(products.WithID(id), nullptr) << id;
  // Four packs are listed but only the two configured ones become products. The lookups above also
  // show that ids must match exactly, including case and trailing spaces.
  EXPECT_EQ(products.all().size(), 2u);
  engine.Advance(10);
  EXPECT_EQ(listener.initialized, 1);  // exactly once
}

TEST_F(StoreTest, TheDelayIsASetting) {
  Settings::Set("store.init_after", "0.25");
  store->Initialize(&listener, Packs());
  // Stopping at 0.2 and then reaching 0.25 shows that the setting replaces the one-second default
  // instead of adding to it.
  engine.Advance(0.2);
  EXPECT_EQ(listener.initialized, 0);
  engine.Advance(0.05);
  EXPECT_EQ(listener.initialized, 1);
}

TEST_F(StoreTest, FailingInitialisationIsReportedOnceAndNothingElse) {
  Settings::Set("store.mode", "fail");
  store->Initialize(&listener, Packs());
  // The answer is due after one second; the other four would reveal a repeated report.
  engine.Advance(5);
  ASSERT_EQ(listener.initFailures.size(), 1u);
  EXPECT_EQ(listener.initFailures[0], InitializationFailureReason::PurchasingUnavailable);
  EXPECT_EQ(listener.initialized, 0);
  EXPECT_TRUE(listener.allInFrame);
}

TEST_F(StoreTest, AConfigurationOfUnknownProductsFailsToInitialise) {
  LogCapture log;
  store->Initialize(&listener, Packs({"com.other.one"}));
  engine.Advance(1);
  EXPECT_TRUE(log.Contains("does not know product 'com.other.one'"));
  // The unknown id is logged and dropped. As nothing remains to sell, the whole initialisation
  // fails instead of succeeding with an empty collection.
  ASSERT_EQ(listener.initFailures.size(), 1u);
  EXPECT_EQ(listener.initFailures[0], InitializationFailureReason::NoProductsAvailable);
}

TEST_F(StoreTest, AnUnavailableStoreOffersProductsThatCannotBeBought) {
  Settings::Set("store.mode", "unavailable");
  ASSERT_NE(Ready(listener), nullptr);
  Product* two = listener.controller->products().WithID(kTwo);
  ASSERT_NE(two, nullptr);
  // The product is still listed with its price, so a shop can show it, but a purchase is refused
  // without opening the dialog.
  EXPECT_FALSE(two->availableToPurchase);
  EXPECT_EQ(two->metadata.localizedPriceString, "$2.99");
  listener.controller->InitiatePurchase(two);
  EXPECT_FALSE(store->dialogOpen());
  EXPECT_TRUE(listener.failed.empty());  // later, not from inside the call
  engine.Frame(0.016);
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::ProductUnavailable);
  EXPECT_TRUE(listener.paid.empty());
}

TEST_F(StoreTest, PricesFollowTheInterfaceLanguage) {
  struct Case {
    int language;
    const char* one;
    const char* four;
    const char* currency;
  };
  // Language 0 is priced in dollars, 2 in roubles and the others in euros. The cheapest and the
  // dearest pack are both checked, so prices given to the wrong packs would show.
  const Case cases[] = {
      {0, "$0.99", "$9.99", "USD"},    {1, "0,99 €", "9,99 €", "EUR"},
      {2, "79 ₽", "799 ₽", "RUB"}, {3, "0,99 €", "9,99 €", "EUR"},
      {4, "0,99 €", "9,99 €", "EUR"},  {5, "0,99 €", "9,99 €", "EUR"},
      {6, "0,99 €", "9,99 €", "EUR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A fresh engine and store for each language, so no product description or pending answer
    // carries over from the previous case.
    Engine engine;
    engine.RegisterScene(0, [](Scene&) {});
    engine.LoadSceneImmediately(0);
    TestStore store;
    Listener l(engine);
    store.SetLanguage(c.language);
    store.Initialize(&l, Packs());
    engine.Advance(1);
    ASSERT_NE(l.controller, nullptr);
    EXPECT_EQ(l.controller->products().WithID(kOne)->metadata.localizedPriceString, c.one);
    EXPECT_EQ(l.controller->products().WithID(kFour)->metadata.localizedPriceString, c.four);
    EXPECT_EQ(l.controller->products().WithID(kFour)->metadata.isoCurrencyCode, c.currency);
  }
}

TEST_F(StoreTest, ChangingTheLanguageRedescribesTheProducts) {
  ASSERT_NE(Ready(listener), nullptr);
  // The pointer is fetched once and used through all the language changes: the store rewrites the
  // same product in place, so game code may keep it.
  Product* three = listener.controller->products().WithID(kThree);
  EXPECT_EQ(three->metadata.localizedPriceString, "$4.99");
  store->SetLanguage(2);
  EXPECT_EQ(three->metadata.localizedPriceString, "399 ₽");
  EXPECT_DOUBLE_EQ(three->metadata.localizedPrice, 399);
  LogCapture log;
  // There is no language 9. The store logs this and goes back to the dollar prices of language 0.
  store->SetLanguage(9);
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_EQ(three->metadata.localizedPriceString, "$4.99");
}

// Covers three ways of grouping thousands: a comma for 0, a dot for 5 and a gap for 1 and 2. Two
// decimals are rounded, so 2.999 becomes 3.00. Roubles show decimals here because 1299.5 isn't
// whole; whole amounts such as 79 appear without them.
TEST_F(StoreTest, PriceTextsGroupDigitsAsEachLanguageDoes) {
  EXPECT_EQ(TestStore::FormatPrice(1299, 0), "$1,299.00");
  EXPECT_EQ(TestStore::FormatPrice(1234.5, 5), "1.234,50 €");
  EXPECT_EQ(TestStore::FormatPrice(1234.5, 1), "1 234,50 €");
  EXPECT_EQ(TestStore::FormatPrice(1299.5, 2), "1 299,50 ₽");
  EXPECT_EQ(TestStore::FormatPrice(0.5, 0), "$0.50");
  EXPECT_EQ(TestStore::FormatPrice(2.999, 0), "$3.00");
}

TEST_F(StoreTest, PricesComeFromTheSettingsAndBadOnesFallBack) {
  Settings::Set("store.prices.rub", "99; 249; 449; 899");
  // Entries are split at semicolons, which leaves the comma free as a decimal sign. So "1,49"
  // gives 1.49, "free" falls back to 2.99, "5" gives 5.00 and the missing fourth falls back to
  // 9.99.
  Settings::Set("store.prices.usd", "1,49; free; 5");  // a decimal comma; a word; one missing
  store->SetLanguage(2);
  ASSERT_NE(Ready(listener), nullptr);
  // Looks the product up at each call, so it returns the price after the latest language change.
  auto price = [&](const char* id) {
    return listener.controller->products().WithID(id)->metadata.localizedPriceString;
  };
  EXPECT_EQ(price(kOne), "99 ₽");
  EXPECT_EQ(price(kFour), "899 ₽");
  // Capturing starts just before the switch to dollars, the step in which the faulty list comes
  // into use.
  LogCapture log;
  store->SetLanguage(0);
  EXPECT_EQ(price(kOne), "$1.49");
  EXPECT_EQ(price(kTwo), "$2.99");
  EXPECT_EQ(price(kThree), "$5.00");
  EXPECT_EQ(price(kFour), "$9.99");
  EXPECT_TRUE(log.Contains("'free' is not a price"));
  EXPECT_TRUE(log.Contains("needs 4 prices"));
}

TEST_F(StoreTest, ConfirmingInTheDialogDeliversThePaidPurchase) {
  ASSERT_NE(Ready(listener), nullptr);
  Product* one = listener.controller->products().WithID(kOne);
  listener.controller->InitiatePurchase(one);
  // The dialog is open as soon as the call returns, with no frame in between.
  ASSERT_TRUE(store->dialogOpen());
  EXPECT_EQ(store->dialogText(), "Buy 300 coins for $0.99?");
  GameObject* message = engine.persistentRoot()->FindDeep("Message", false);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<Text>()->text, "Buy 300 coins for $0.99?");
  // A real tap through the event system, so this also proves that the button can be reached on
  // screen. The later purchase calls Press() directly and needs its own frame.
  TapButton("Confirm");
  EXPECT_FALSE(store->dialogOpen());
  EXPECT_EQ(engine.persistentRoot()->FindDeep("TestStoreDialog", false), nullptr);
  ASSERT_EQ(listener.paid.size(), 1u);
  EXPECT_EQ(listener.paid[0], kOne);
  EXPECT_FALSE(listener.transactions[0].empty());
  EXPECT_TRUE(listener.failed.empty());
  EXPECT_TRUE(listener.allInFrame);
  // The listener answered Complete, so the store has nothing left to deliver again.
  EXPECT_EQ(store->unfinishedTransactions(), 0);

  // Finished: the pack can be bought again, under a fresh transaction.
  listener.controller->InitiatePurchase(std::string_view(kOne));
  ASSERT_TRUE(store->dialogOpen());
  DialogButton("Confirm")->Press();
  engine.Frame(0.016);
  ASSERT_EQ(listener.paid.size(), 2u);
  // Each purchase gets its own transaction id, even for the same pack, so a game can tell a new
  // purchase from a repeated delivery.
  EXPECT_NE(listener.transactions[1], listener.transactions[0]);
}

TEST_F(StoreTest, CancellingInTheDialogReportsAFailedPurchase) {
  ASSERT_NE(Ready(listener), nullptr);
  listener.controller->InitiatePurchase(listener.controller->products().WithID(kFour));
  EXPECT_EQ(store->dialogText(), "Buy 9000 coins for $9.99?");
  TapButton("Cancel");
  EXPECT_FALSE(store->dialogOpen());
  EXPECT_TRUE(listener.paid.empty());
  // Cancelling counts as a failed purchase with its own reason, so the listener hears about every
  // end of the dialog tested here.
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].first, kFour);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::UserCancelled);
  EXPECT_EQ(store->unfinishedTransactions(), 0);
}

TEST_F(StoreTest, TheBackKeyCancelsTheDialogAndNeverReachesTheScene) {
  ASSERT_NE(Ready(listener), nullptr);
  listener.controller->InitiatePurchase(listener.controller->products().WithID(kOne));
  ASSERT_TRUE(store->dialogOpen());
  engine.PushKey(Key::Escape);
  engine.Frame(0.016);
  // Read after the frame in which the dialog handled the key. The scene must not react to the same
  // press, for instance by leaving its screen.
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(store->dialogOpen());
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::UserCancelled);
  engine.PushKey(Key::Escape);  // with no dialog the scene gets it again
  engine.Frame(0.016);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST_F(StoreTest, TheDialogCoversTheGameAndOutlivesASceneLoad) {
  int scenePresses = 0;
  GameObject* under = engine.activeScene()->CreateObject("under");
  under->AddComponent<Image>();
  under->AddComponent<Button>()->onClick.AddListener([&] { ++scenePresses; });
  ASSERT_NE(Ready(listener), nullptr);
  listener.controller->InitiatePurchase(listener.controller->products().WithID(kTwo));
  // One point above the dialog's card, one in the middle and one near the lower left corner. None
  // of them is a button, so the dialog must stay open: a tap beside the card doesn't cancel.
  for (Vec2 at : {Vec2{540, 200}, Vec2{540, 960}, Vec2{10, 1900}}) Tap(at);
  EXPECT_EQ(scenePresses, 0);
  EXPECT_TRUE(store->dialogOpen());
  engine.LoadSceneImmediately(1);
  EXPECT_TRUE(store->dialogOpen());
  // The dialog must still work after the scene load, not merely exist, and the listener must still
  // be told.
  TapButton("Confirm");
  EXPECT_EQ(listener.paid.size(), 1u);
}

TEST_F(StoreTest, APendingPurchaseIsDeliveredAgainUntilItIsFinished) {
  listener.answer = PurchaseProcessingResult::Pending;
  ASSERT_NE(Ready(listener), nullptr);
  Product* three = listener.controller->products().WithID(kThree);
  listener.controller->InitiatePurchase(three);
  DialogButton("Confirm")->Press();
  engine.Frame(0.016);
  ASSERT_EQ(listener.transactions.size(), 1u);
  // Copied for comparison: the repeated delivery has to carry the same transaction id, so the game
  // can recognise it.
  const std::string transaction = listener.transactions[0];
  EXPECT_EQ(store->unfinishedTransactions(), 1);

  // While it is unfinished the same pack cannot be bought again; another one can.
  listener.controller->InitiatePurchase(three);
  EXPECT_FALSE(store->dialogOpen());
  engine.Frame(0.016);
  // The refusal is tied to the open transaction of this pack, and it arrives as a failure event
  // without a dialog.
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::ExistingPurchasePending);

  // The next initialisation delivers it again, after the ready event.
  Listener next(engine);
  store->Initialize(&next, Packs());
  engine.Advance(1);
  ASSERT_EQ(next.initialized, 1);
  // `next` answers Complete by default, so the delivery it receives also closes the transaction.
  ASSERT_EQ(next.transactions.size(), 1u);
  EXPECT_EQ(next.transactions[0], transaction);
  EXPECT_EQ(next.paid[0], kThree);
  EXPECT_EQ(store->unfinishedTransactions(), 0);  // answered Complete this time

  // Initialises once more with nothing open, to prove that a completed purchase isn't delivered a
  // second time.
  Listener third(engine);
  store->Initialize(&third, Packs());
  engine.Advance(1);
  EXPECT_TRUE(third.transactions.empty());  // finished for good
}

TEST_F(StoreTest, ConfirmingAPendingPurchaseFinishesIt) {
  listener.answer = PurchaseProcessingResult::Pending;
  ASSERT_NE(Ready(listener), nullptr);
  Product* one = listener.controller->products().WithID(kOne);
  listener.controller->InitiatePurchase(one);
  DialogButton("Confirm")->Press();
  engine.Frame(0.016);
  ASSERT_EQ(store->unfinishedTransactions(), 1);
  // Takes effect within the call, so the count is checked without running a frame. Afterwards the
  // same pack can be bought again.
  listener.controller->ConfirmPendingPurchase(one);
  EXPECT_EQ(store->unfinishedTransactions(), 0);
  listener.controller->InitiatePurchase(one);
  EXPECT_TRUE(store->dialogOpen());
}

TEST_F(StoreTest, APurchasePaidAfterItsListenerWentWaitsForTheNextOne) {
  // Held by pointer so that the test can destroy it while the dialog is still open.
  auto first = std::make_unique<Listener>(engine);
  ASSERT_NE(Ready(*first), nullptr);
  first->controller->InitiatePurchase(first->controller->products().WithID(kTwo));
  first.reset();  // its scene was left with the store's dialog open
  DialogButton("Confirm")->Press();
  engine.Frame(0.016);
  // Payment was confirmed with nobody to tell. The store keeps the transaction instead of dropping
  // it, so the buyer doesn't lose the pack.
  EXPECT_EQ(store->unfinishedTransactions(), 1);

  Listener next(engine);
  store->Initialize(&next, Packs());
  engine.Advance(1);
  ASSERT_EQ(next.paid.size(), 1u);
  EXPECT_EQ(next.paid[0], kTwo);
  EXPECT_EQ(store->unfinishedTransactions(), 0);
}

TEST_F(StoreTest, AListenerThatGoesBeforeTheAnswerHearsNothing) {
  auto gone = std::make_unique<Listener>(engine);
  store->Initialize(gone.get(), Packs());
  gone.reset();
  engine.Advance(2);  // must not reach the destroyed listener
  // The unanswered initialisation must not leave anything behind that keeps the engine awake.
  EXPECT_FALSE(engine.needsFrame());
}

TEST_F(StoreTest, OneDialogAtATime) {
  ASSERT_NE(Ready(listener), nullptr);
  listener.controller->InitiatePurchase(listener.controller->products().WithID(kOne));
  listener.controller->InitiatePurchase(listener.controller->products().WithID(kTwo));
  engine.Frame(0.016);
  // The second request fails and the first dialog stays as it was, text included. The reason is
  // the same as for a pack with an open transaction, although the two packs differ.
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].first, kTwo);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
  EXPECT_EQ(store->dialogText(), "Buy 300 coins for $0.99?");
}

TEST_F(StoreTest, TheConfigurationIgnoresEmptyAndRepeatedIdentifiers) {
  LogCapture log;
  auto builder = Packs({kOne, kOne, ""});
  // Of the three ids only the first is kept: the repeat and the empty one are each logged and left
  // out while the builder is filled, before any store is involved.
  EXPECT_EQ(builder.products().size(), 1u);
  EXPECT_TRUE(log.Contains("added twice"));
  EXPECT_TRUE(log.Contains("without identifier"));
}

TEST(StoreLifetime, TheProcessWideStoreIsTheTestOneUntilAnotherIsInstalled) {
  Store::Install(nullptr);
  // After a null install Get() falls back to a test store. The pointer form of dynamic_cast gives
  // null for any other type, which would fail the check.
  EXPECT_NE(dynamic_cast<TestStore*>(&Store::Get()), nullptr);
}

}  // namespace
