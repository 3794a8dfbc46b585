#pragma once
// The coin shop's link to the store: connects when the board starts, shows the store's prices on
// the four pack buttons, starts a purchase when one is pressed, and credits the coins of a paid
// pack to the save file. The board polls numberCount and purchaseryes every frame.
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
  // Coins of the last purchase credited in this run; never lowered again.
  static inline int lastCreditedCoins = 0;
  // Raised when a purchase is credited; the board opens the thank-you window and lowers it.
  static inline bool purchaseCredited = false;
  static inline const std::string kon1 = "com.kelmor.one";
  static inline const std::string kon2 = "com.kelmor.two";
  static inline const std::string kon3 = "com.kelmor.three";
  static inline const std::string kon4 = "com.kelmor.four";

  SaveRecord save;
  // Price labels of packs 1 to 4; they keep the scene's texts until the store is ready.
  std::array<platform::Text*, 4> priceLabels{};
  platform::GameObject* problemWindow = nullptr;

  void Start() override;
  void OnDestroy() override;

  void ConnectToStore();
  static bool IsInitialized();
  void BuyKon1() { BuyProduct(kon1); }
  void BuyKon2() { BuyProduct(kon2); }
  void BuyKon3() { BuyProduct(kon3); }
  void BuyKon4() { BuyProduct(kon4); }
  void BuyProduct(const std::string& productId);
  void CreditCoins(int coins);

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
