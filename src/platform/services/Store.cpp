/*
 * Holds the current store and the parts that store implementations share: reason texts, the
 * product list and the configuration builder. A store fills a ProductCollection through Entry and
 * SetOffered, and the game sees only what is offered. The current store is created on first Get
 * unless Install has set one.
 */
#include "platform/services/Store.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/TestStore.h"

namespace platform {
namespace {
std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> store;
  return store;
}
}  // namespace

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "purchasing unavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "no products available";
    case InitializationFailureReason::AppNotKnown:
      return "application not known to the store";
  }
  // Reached only by a value outside the enumeration, since each named reason returns above.
  return "unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "purchasing unavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "a purchase of it is still pending";
    case PurchaseFailureReason::ProductUnavailable:
      return "product unavailable";
    case PurchaseFailureReason::UserCancelled:
      return "cancelled by the player";
    case PurchaseFailureReason::PaymentDeclined:
      return "payment declined";
    case PurchaseFailureReason::Unknown:
      return "unknown";
  }
  return "unknown";
}

Product* ProductCollection::WithID(std::string_view id) const {
  for (auto& item : items_)
    if (item.offered && item.product->definition.id == id) return item.product.get();
  return nullptr;
}

std::vector<Product*> ProductCollection::all() const {
  std::vector<Product*> out;
  for (auto& item : items_)
    if (item.offered) out.push_back(item.product.get());
  return out;
}

// Searches unoffered products too, unlike WithID, so asking twice for one identifier gives the
// same object.
Product& ProductCollection::Entry(const std::string& id) {
  for (auto& item : items_)
    if (item.product->definition.id == id) return *item.product;
  // Each Product has its own allocation, so its address holds when the vector grows and moves its
  // items.
  items_.push_back({std::make_unique<Product>(), false});
  items_.back().product->definition.id = id;
  return *items_.back().product;
}

void ProductCollection::SetOffered(const Product& product, bool offered) {
  for (auto& item : items_)
    if (item.product.get() == &product) item.offered = offered;
}

void ProductCollection::OfferNone() {
  // Only the flags change. The products stay, so pointers handed out earlier remain valid and
  // SetOffered can bring them back.
  for (auto& item : items_) item.offered = false;
}

bool ProductCollection::Owns(const Product* product) const {
  // Compares addresses without reading through `product`, so a foreign pointer or null just gives
  // false. An unoffered product still counts as owned.
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& item) { return item.product.get() == product; });
}

StandardStoreModule* StandardStoreModule::Instance() {
  static StandardStoreModule module;
  return &module;
}

ConfigurationBuilder ConfigurationBuilder::Instance(StandardStoreModule* module) {
  return ConfigurationBuilder(module);
}

// Returns the builder even when it rejects a product, so a chain of calls goes on. Adding "coins"
// as Consumable and then as NonConsumable leaves one entry, the Consumable.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
  if (id.empty()) {
    Log::Error("store configuration: a product without identifier ignored");
    return *this;
  }
  for (auto& p : products_)
    if (p.id == id) {
      Log::Error("store configuration: product '" + id + "' added twice; the first one kept");
      return *this;
    }
  products_.push_back({id, type});
  return *this;
}

Store& Store::Get() {
  auto& store = Current();
  if (!store) store = std::make_unique<TestStore>();
  return *store;
}

void Store::Install(std::unique_ptr<Store> store) {
  // The old store is destroyed before its successor takes the place, and before a replacement test
  // store is made.
  Current().reset();
  Current() = store ? std::move(store) : std::make_unique<TestStore>();
}

}  // namespace platform
