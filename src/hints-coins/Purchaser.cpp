/*
 * Runs the coin shop's store connection from product registration to credited coins. Start
 * connects, and the store answers through OnInitialized, which keeps the two static handles that
 * IsInitialized tests; until then BuyProduct can only show the problem window. A press goes
 * through BuyPack and BuyProduct to the store, and the paid result comes back in ProcessPurchase.
 * There a repeated transaction is filtered out, CreditCoins saves the coins, and only then is the
 * transaction remembered and the purchase completed.
 */
#include "hints-coins/Purchaser.h"

#include <algorithm>
#include <utility>

#include "board/PurchaseSignals.h"
#include "hints-coins/CoinPacks.h"
#include "hints-coins/CreditedPurchases.h"
#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/ui/Animation.h"

void Purchaser::Start() {
  // The handle is static, so a connection that is still held is not set up a second time.
  if (!storeController) ConnectToStore();
}

void Purchaser::OnDestroy() {
  // The handles belong to this scene's connection; the next Purchaser connects again.
  storeController = nullptr;
  storeExtensions = nullptr;
}

bool Purchaser::IsInitialized() {
  return storeController != nullptr && storeExtensions != nullptr;
}

void Purchaser::ConnectToStore() {
  if (IsInitialized()) return;
  auto builder =
      platform::ConfigurationBuilder::Instance(platform::StandardStoreModule::Instance());
  // Registered as consumables, the kind of product that can be bought again once a purchase is
  // completed.
  for (const CoinPack& pack : kCoinPacks)
    builder.AddProduct(std::string(pack.productId), platform::ProductType::Consumable);
  platform::Store& store = platform::Store::Get();
  store.SetLanguage(Languages::CurrentTableIndex());
  store.Initialize(this, builder);
}

void Purchaser::OnInitialized(platform::IStoreController* controller,
                              platform::IExtensionProvider* extensions) {
  storeController = controller;
  storeExtensions = extensions;
  const std::string prefix(GameTables::pricePrefix[Languages::CurrentTableIndex()]);
  // Stops at the shorter of the two arrays. A pack the store does not know loses only its own
  // label, since the loop goes on.
  for (size_t i = 0; i < priceLabels.size() && i < kCoinPacks.size(); ++i) {
    const std::string id(kCoinPacks[i].productId);
    platform::Product* product = controller ? controller->products().WithID(id) : nullptr;
    if (!product) {
      platform::Log::Error("store: no product '" + id + "'; its price label is left as it is");
      continue;
    }
    // The space is added here: "for" and a price of "0,99 €" give "for 0,99 €".
    if (priceLabels[i])
      priceLabels[i]->text = prefix + " " + product->metadata.localizedPriceString;
  }
}

void Purchaser::OnInitializeFailed(platform::InitializationFailureReason reason) {
  platform::Log::Info(std::string("store: initialisation failed: ") + platform::ToString(reason));
}

void Purchaser::BuyPack(int pack) {
  // Tested while the number is still signed, because -1 cast to size_t would become a huge index.
  if (pack < 0 || pack >= static_cast<int>(kCoinPacks.size())) {
    platform::Log::Error("store: no coin pack " + std::to_string(pack));
    return;
  }
  BuyProduct(std::string(kCoinPacks[static_cast<size_t>(pack)].productId));
}

void Purchaser::BuyProduct(const std::string& productId) {
  if (IsInitialized()) {
    platform::Product* product = storeController->products().WithID(productId);
    if (product && product->availableToPurchase) {
      platform::Log::Info("store: purchase of '" + productId + "' started");
      storeController->InitiatePurchase(product);
      return;
    }
    platform::Log::Info("store: '" + productId + "' is not for sale now");
  } else {
    platform::Log::Info("store: not ready; '" + productId + "' cannot be bought");
  }
  // Reached when the store is not ready, the product is unknown or it is not for sale; a started
  // purchase has returned above.
  ShowProblemWindow();
}

void Purchaser::ShowProblemWindow() {
  if (!problemWindow) {
    platform::Log::Error("store: no purchase-problem window in the scene");
    return;
  }
  problemWindow->SetActive(true);
  // The animation is optional: without one the window still opens, only unanimated.
  if (auto* anim = problemWindow->GetComponent<platform::Animation>())
    anim->Play("problempurchase_anim");
}

platform::PurchaseProcessingResult Purchaser::ProcessPurchase(
    const platform::PurchaseEventArgs& purchase) {
  const std::string id =
      purchase.purchasedProduct ? purchase.purchasedProduct->definition.id : std::string();
  const std::string& transaction = purchase.transactionId;
  // Two records are asked: this run's list and credited_purchases. An empty identifier cannot tell
  // one purchase from another, so it skips the check and is not remembered below either.
  if (!transaction.empty() && (std::find(creditedTransactions_.begin(), creditedTransactions_.end(),
                                         transaction) != creditedTransactions_.end() ||
                               credited_purchases::Contains(transaction))) {
    platform::Log::Info("store: transaction " + transaction + " was credited already");
    return platform::PurchaseProcessingResult::Complete;
  }
  const CoinPack* pack = nullptr;
  for (const CoinPack& candidate : kCoinPacks)
    if (id == candidate.productId) pack = &candidate;
  if (!pack) {
    platform::Log::Error("store: paid product '" + id +
                         "' is not one of the packs; nothing credited");
    return platform::PurchaseProcessingResult::Complete;
  }
  // The purchase is consumed only once its coins are in the save file; otherwise the store
  // keeps it and delivers it again.
  if (!CreditCoins(pack->coins)) {
    platform::Log::Error("store: the coins of transaction " + transaction +
                         " could not be saved; the purchase stays pending");
    return platform::PurchaseProcessingResult::Pending;
  }
  // Reached only after a successful save. A failed one leaves no entry, so its next delivery
  // passes the check above.
  if (!transaction.empty()) {
    creditedTransactions_.push_back(transaction);
    // Drops the oldest identifier: the 17th pushes out the first.
    if (creditedTransactions_.size() > kRememberedTransactions) creditedTransactions_.pop_front();
    credited_purchases::Add(transaction);
  }
  return platform::PurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(platform::Product* product,
                                 platform::PurchaseFailureReason reason) {
  platform::Log::Info("store: purchase of '" + (product ? product->definition.id : std::string()) +
                      "' failed: " + platform::ToString(reason));
}

bool Purchaser::CreditCoins(int coins) {
  // Loaded afresh so that the coins are added to the balance now in the file, not to one this
  // object read earlier.
  save.Load();
  save.AddCoins(coins);
  if (!save.Save()) return false;
  // Raised only after the save succeeded, so the board is not told of coins that were not written.
  PurchaseSignals::purchaseCredited = true;
  PurchaseSignals::lastCreditedCoins = coins;
  return true;
}
