#pragma once
// The coin shop's link to the store: connects when the board starts, shows the store's prices on
// the four pack buttons, starts a purchase when one is pressed, and credits the coins of a paid
// pack to the save file, raising the PurchaseSignals that the board polls every frame.
#include <array>
#include <deque>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/Store.h"
#include "platform/ui/Graphics.h"
#include "saved-state/SaveRecord.h"

class Purchaser : public platform::Component, public platform::IStoreListener {
 public:
  // Held from the store's ready answer until a Purchaser goes with its scene.
  static inline platform::IStoreController* storeController = nullptr;
  static inline platform::IExtensionProvider* storeExtensions = nullptr;

  SaveRecord save;  // loaded and written when a purchase is credited
  // Price labels of packs 1 to 4; they keep the scene's texts until the store is ready.
  std::array<platform::Text*, 4> priceLabels{};
  platform::GameObject* problemWindow = nullptr;  // shown when the store cannot sell

  void Start() override;
  void OnDestroy() override;

  void ConnectToStore();
  static bool IsInitialized();
  // The buy button of pack `pack` (0..3 in kCoinPacks).
  void BuyPack(int pack);
  void BuyProduct(const std::string& productId);
  // Adds the coins to the save file; false when it could not be written.
  bool CreditCoins(int coins);

  void OnInitialized(platform::IStoreController* controller,
                     platform::IExtensionProvider* extensions) override;
  void OnInitializeFailed(platform::InitializationFailureReason reason) override;
  platform::PurchaseProcessingResult ProcessPurchase(
      const platform::PurchaseEventArgs& purchase) override;
  void OnPurchaseFailed(platform::Product* product,
                        platform::PurchaseFailureReason reason) override;

  // How many transaction identifiers are remembered against a second delivery.
  static constexpr size_t kRememberedTransactions = 16;
  // Forgets them (tests start each case afresh).
  static void ForgetTransactions() { creditedTransactions_.clear(); }

 private:
  void ShowProblemWindow();
  // A store may deliver a paid transaction again when it missed our answer; the last few
  // credited ones are kept for the whole run, across scenes, so none is credited twice.
  static inline std::deque<std::string> creditedTransactions_;
};
