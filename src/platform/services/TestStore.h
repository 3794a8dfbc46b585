#pragma once
// The store in test mode: a store that sells without charging. It becomes ready a moment after
// Initialize, lists the products the game hands it (SetListing) with prices in a currency that
// follows the interface language, and shows its own confirmation dialog on top of the game for
// every purchase. Settings (settings.ini) change the prices, make the products unavailable or make
// initialisation fail.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/ServiceHost.h"
#include "platform/services/Store.h"

namespace platform {

class TestStore final : public Store, public FrameClient {
 public:
  TestStore();
  ~TestStore() override;

  // Declares the store.* settings with their defaults (done once at start-up as well).
  static void DeclareSettings();
  // A product as the store lists it. Prices come from the settings, by position in the listing.
  struct Listing {
    std::string id;
    std::string title;
    std::string description;
  };
  // The products this store knows, for every TestStore of the run; none until the game lists
  // its own.
  static void SetListing(std::vector<Listing> listing);
  // A price as the store shows it in that language: "$0.99", "0,99 €", "79 ₽".
  static std::string FormatPrice(double amount, int languageIndex);
  // The currency of a language: "USD", "EUR" or "RUB".
  static const char* CurrencyOf(int languageIndex);

  void Initialize(IStoreListener* listener, const ConfigurationBuilder& configuration) override;
  void SetLanguage(int languageIndex) override;
  int language() const { return language_; }

  bool wantsFrame() const override;
  std::optional<double> nextDeadline() const override;
  void Tick() override;
  // The back key on the purchase dialog cancels it, and never reaches the scene beneath.
  bool ConsumeKey(Key key) override;

  // What is going on, for tests and the script driver.
  bool dialogOpen() const;
  std::string dialogText() const;
  int unfinishedTransactions() const { return static_cast<int>(unfinished_.size()); }

 private:
  class Controller;
  enum class Mode { Ready, Unavailable, Fail };
  struct ListenerRef {
    IStoreListener* listener = nullptr;
    std::weak_ptr<bool> alive;
    IStoreListener* get() const {
      auto flag = alive.lock();
      return flag && *flag ? listener : nullptr;
    }
  };
  struct Request {
    ListenerRef listener;
    std::vector<ProductDefinition> products;
    Mode mode = Mode::Ready;
    double dueAt = 0;
  };
  struct Transaction {
    std::string productId;
    std::string transactionId;
  };
  struct Dialog {
    std::string productId;
    Weak<GameObject> overlay;
    std::string text;
  };

  void Complete(Request request);
  void Purchase(Product* product);
  void ConfirmPending(Product* product);
  void Refuse(Product* product, PurchaseFailureReason reason, const std::string& why);
  void OpenDialog(Product& product);
  void CloseDialog();
  void Confirm();
  void Cancel();
  void Deliver(const std::string& transactionId);
  void Later(std::function<void()> event);
  void Describe(Product& product);
  void Forget();

  ServiceHost host_;
  std::unique_ptr<Controller> controller_;
  std::unique_ptr<IExtensionProvider> extensions_;
  int language_ = 0;
  ListenerRef listener_;  // of the last initialisation that succeeded
  std::vector<Request> requests_;
  std::vector<std::function<void()>> events_;
  std::vector<Transaction> unfinished_;  // paid, not yet answered Complete
  std::optional<Dialog> dialog_;
};

}  // namespace platform
