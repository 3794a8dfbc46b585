#pragma once
// The in-app purchasing client. The game builds a configuration from the standard store
// module, adds its products, and starts the store with a listener; the store answers later,
// on the main thread, with exactly one of OnInitialized and OnInitializeFailed. A purchase
// started on the controller ends, later, in ProcessPurchase (paid) or OnPurchaseFailed. A
// paid purchase stays unfinished until the listener answers Complete (at once, or later through
// ConfirmPendingPurchase); the store delivers unfinished ones again, as real stores do.
//
// One store is current for the whole process; until something else is installed, it is the
// test-mode store.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  UserCancelled,
  PaymentDeclined,
  Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

// What the store shows of a product, in the player's language and currency.
struct ProductMetadata {
  std::string localizedPriceString;  // "$0.99", "0,99 €", "79 ₽"
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;  // "USD"
  double localizedPrice = 0;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
};

// The products the store reported for the configuration. Product pointers stay valid for the
// store's whole life, across initialisations.
class ProductCollection {
 public:
  // The product with exactly that identifier, or null when the store does not offer it.
  Product* WithID(std::string_view id) const;
  std::vector<Product*> all() const;

  // For store implementations: the product with that identifier, made (unoffered) if new.
  Product& Entry(const std::string& id);
  // For store implementations: whether WithID reports the product.
  void SetOffered(const Product& product, bool offered);
  void OfferNone();
  bool Owns(const Product* product) const;

 private:
  struct Item {
    std::unique_ptr<Product> product;
    bool offered = false;
  };
  std::vector<Item> items_;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual ProductCollection& products() = 0;
  // Starts the purchase: the store shows its own dialog, then reports the outcome.
  virtual void InitiatePurchase(Product* product) = 0;
  void InitiatePurchase(std::string_view productId) {
    InitiatePurchase(products().WithID(productId));
  }
  // Finishes the paid purchases of the product that ProcessPurchase left pending.
  virtual void ConfirmPendingPurchase(Product* product) = 0;
};

// Store-specific extensions (restoring purchases and the like); the test store has none.
class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
};

struct PurchaseEventArgs {
  Product* purchasedProduct = nullptr;
  std::string transactionId;
};

// Receives the store's events. The store notices when a listener has been destroyed and stops
// calling it: a paid purchase then stays unfinished and is delivered to the next listener.
class IStoreListener {
 public:
  IStoreListener() = default;
  IStoreListener(const IStoreListener&) = delete;
  IStoreListener& operator=(const IStoreListener&) = delete;
  virtual ~IStoreListener() { *alive_ = false; }

  virtual void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
  virtual void OnPurchaseFailed(Product* product, PurchaseFailureReason reason) = 0;

  const std::shared_ptr<bool>& listenerAlive() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class StandardStoreModule {
 public:
  static StandardStoreModule* Instance();
};

// The products the game wants to sell, built from a store module.
class ConfigurationBuilder {
 public:
  static ConfigurationBuilder Instance(StandardStoreModule* module);
  // Adds a product; an empty or repeated identifier is logged and ignored.
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
  const std::vector<ProductDefinition>& products() const { return products_; }
  StandardStoreModule* module() const { return module_; }

 private:
  explicit ConfigurationBuilder(StandardStoreModule* module) : module_(module) {}
  StandardStoreModule* module_ = nullptr;
  std::vector<ProductDefinition> products_;
};

class Store {
 public:
  virtual ~Store() = default;
  // Starts the store. Returns at once; the listener hears later, between frames.
  virtual void Initialize(IStoreListener* listener, const ConfigurationBuilder& configuration) = 0;
  // The interface language (0 English .. 6 Italian, the game's language index). A real store
  // shows the prices of the player's account and ignores it; the test store picks its currency
  // and price format by it.
  virtual void SetLanguage(int /*languageIndex*/) {}

  // The process-wide store.
  static Store& Get();
  // Replaces the process-wide store; null puts a fresh test-mode store in its place. Handles
  // given out by the old store (controller, products) end with it.
  static void Install(std::unique_ptr<Store> store);
};

}  // namespace platform
