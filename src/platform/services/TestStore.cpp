/*
 * Simulates an in-app store inside the running game: initialisation is answered after a delay,
 * purchases go through a dialog drawn over the scene, and prices come from settings. Initialize
 * queues a request that Tick later hands to Complete, which fills the product collection and
 * reports to the listener. Purchase opens the dialog; Confirm records a paid transaction and
 * queues its Deliver, while Cancel and refusals queue a failure. A transaction stays in the
 * unfinished list until the listener returns Complete or ConfirmPending removes it. The product
 * listing and the transaction counter are shared by all stores in the process.
 */
#include "platform/services/TestStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace platform {
namespace {

// Slack for comparing due times. wantsFrame, nextDeadline and Tick must use the same value:
// otherwise a request could count as due in one and not in another, and frames would be asked for
// without answering it.
constexpr double kEpsilon = 1e-9;
constexpr int kLanguages = 7;

// The store's own listing of the game's products (what a store console would hold); the game
// hands it over with SetListing.
std::vector<TestStore::Listing>& StoreListing() {
  // Created on first use, so it can be reached during static initialisation too. Pointers into it,
  // such as those from FindListing, last only until SetListing replaces the contents.
  static std::vector<TestStore::Listing> listing;
  return listing;
}
int Listed() {
  return static_cast<int>(StoreListing().size());
}

// FormatPrice tells currencies apart by address, so code must pass references to the constants
// below and never copies.
struct Currency {
  const char* code;
  const char* setting;
  const char* defaults;
};
constexpr Currency kUsd{"USD", "store.prices.usd", "0.99; 2.99; 4.99; 9.99"};
constexpr Currency kEur{"EUR", "store.prices.eur", "0.99; 2.99; 4.99; 9.99"};
constexpr Currency kRub{"RUB", "store.prices.rub", "79; 229; 399; 799"};

int ValidLanguage(int index) {
  return index >= 0 && index < kLanguages ? index : 0;
}

// An index out of range counts as language 0, so 9 gives dollars just as 0 does; of the valid ones
// only 2 gives roubles and the rest give euros.
const Currency& CurrencyFor(int language) {
  switch (ValidLanguage(language)) {
    case 0:
      return kUsd;
    case 2:
      return kRub;
    default:
      return kEur;
  }
}

// Digit groups as each language writes them.
char GroupSeparator(int language) {
  switch (ValidLanguage(language)) {
    case 0:
      return ',';
    case 3:
    case 5:
    case 6:
      return '.';
    default:
      return ' ';
  }
}

// A separator goes before a digit when the count of digits still to write is a multiple of three.
// For 1234567 that is at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test i > 0
// keeps 123456 from starting with a separator. Expects a number that is not negative.
std::string Grouped(long long whole, char separator) {
  std::string digits = std::to_string(whole);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[static_cast<size_t>(i)];
  }
  return out;
}

// Takes the whole amount in cents and keeps the part below one unit: 1205 gives "05".
std::string TwoDigits(long long cents) {
  std::string s = std::to_string(cents % 100);
  return s.size() < 2 ? "0" + s : s;
}

// The four prices of a currency from its setting; a slot that does not read as a price keeps
// its default, with a log line.
std::vector<double> Prices(const Currency& currency) {
  // Splits at ';' and trims blanks. An empty part in the middle is kept as "", so the prices after
  // it stay in their slots: "1;;3" yields three parts, and the empty one later falls back to its
  // default.
  auto parse = [](const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ';')) {
      const size_t a = part.find_first_not_of(" \t");
      const size_t b = part.find_last_not_of(" \t");
      parts.push_back(a == std::string::npos ? "" : part.substr(a, b - a + 1));
    }
    return parts;
  };
  const auto defaults = parse(currency.defaults);
  const auto given = parse(Settings::Get(currency.setting));
  // A wrong count is only logged. The loop below runs over the listing, so surplus prices are
  // ignored and missing ones are filled from the defaults.
  if (given.size() != static_cast<size_t>(Listed()))
    Log::Error(std::string("setting '") + currency.setting + "' needs " + std::to_string(Listed()) +
               " prices separated by ';'; defaults used where missing");
  std::vector<double> prices;
  for (int i = 0; i < Listed(); ++i) {
    // Beyond the defaults' own count, the last default price.
    const std::string fallback = defaults[std::min(static_cast<size_t>(i), defaults.size() - 1)];
    std::string text =
        i < static_cast<int>(given.size()) ? given[static_cast<size_t>(i)] : fallback;
    for (char& c : text)
      if (c == ',') c = '.';  // "0,99" reads as written in much of Europe
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Refuses text with no number at its start, text with something left after it ("0.99x"),
    // negatives, and NaN, which is why the test is written as !(v >= 0). The upper limit also
    // stops infinity and keeps the amount in cents well within long long.
    if (end == text.c_str() || *end || !(v >= 0) || v > 1e9) {
      Log::Error(std::string("setting '") + currency.setting + "': '" + text +
                 "' is not a price; " + fallback + " used");
      v = std::strtod(fallback.c_str(), nullptr);
    }
    prices.push_back(v);
  }
  return prices;
}

// With duplicate ids the first entry wins. The result points into the shared listing, so use it at
// once and don't store it.
const TestStore::Listing* FindListing(const std::string& id) {
  for (auto& l : StoreListing())
    if (id == l.id) return &l;
  return nullptr;
}

// Numbers start at 1 in each run of the process and are not reused within it, so transaction ids
// stay unique even across several stores.
int NextTransactionNumber() {
  static int next = 0;
  return ++next;
}

// The look of the store's own dialog.
constexpr Color kShadeColor{0, 0, 0, 0.55f};
constexpr Color kCard = Color::Hex(0xffffff);
constexpr Color kInk = Color::Hex(0x202124);
constexpr Color kDim = Color::Hex(0x5f6368);
constexpr Color kBlue = Color::Hex(0x1a73e8);
constexpr Color kGrey = Color::Hex(0xe8eaed);

}  // namespace

// The face of the store that the listener receives in OnInitialized. It holds no logic: calls go
// back to the store that owns it, and the store edits products_ directly.
class TestStore::Controller final : public IStoreController {
 public:
  explicit Controller(TestStore& store) : store_(store) {}
  ProductCollection& products() override { return products_; }
  void InitiatePurchase(Product* product) override { store_.Purchase(product); }
  void ConfirmPendingPurchase(Product* product) override { store_.ConfirmPending(product); }
  ProductCollection products_;

 private:
  TestStore& store_;
};

void TestStore::DeclareSettings() {
  Settings::Declare(
      "store.mode", "ready",
      "Test store: ready, unavailable (products cannot be bought) or fail (initialisation fails)");
  Settings::Declare("store.init_after", "1",
                    "Test store: seconds from Initialize until the store answers");
  for (const Currency* c : {&kUsd, &kEur, &kRub})
    Settings::Declare(c->setting, c->defaults,
                      std::string("Test store: prices in ") + c->code +
                          " of the listed products in their order, separated by ';'");
}

// Order matters, since the nth price in each currency setting belongs to the nth entry. Products
// already described keep their old texts until a language change or a new initialisation describes
// them again.
void TestStore::SetListing(std::vector<Listing> listing) {
  StoreListing() = std::move(listing);
}

TestStore::TestStore()
    : host_(*this, "TestStore"),
      controller_(std::make_unique<Controller>(*this)),
      extensions_(std::make_unique<IExtensionProvider>()) {
  DeclareSettings();
  host_.onDetached = [this] { Forget(); };
}

TestStore::~TestStore() {
  // Members are destroyed after this body, so a callback left in place could run Forget on members
  // that are already gone.
  host_.onDetached = nullptr;
}

const char* TestStore::CurrencyOf(int languageIndex) {
  return CurrencyFor(languageIndex).code;
}

// Rounds to whole cents first and then works in integers, so the two parts cannot disagree;
// negative amounts become 0. 1234.5 is 123450 cents: "$1,234.50" in language 0 and "1.234,50 €" in
// language 3. Roubles drop zero cents, so 79 gives "79 ₽".
std::string TestStore::FormatPrice(double amount, int languageIndex) {
  const int language = ValidLanguage(languageIndex);
  const long long cents = std::llround(std::max(0.0, amount) * 100);
  const std::string whole = Grouped(cents / 100, GroupSeparator(language));
  const Currency& currency = CurrencyFor(language);
  if (&currency == &kUsd) return "$" + whole + "." + TwoDigits(cents);
  if (&currency == &kRub) return whole + (cents % 100 ? "," + TwoDigits(cents) : "") + " ₽";
  return whole + "," + TwoDigits(cents) + " €";
}

void TestStore::SetLanguage(int languageIndex) {
  if (languageIndex < 0 || languageIndex >= kLanguages) {
    Log::Error("test store: language index " + std::to_string(languageIndex) +
               " out of range; English used");
    languageIndex = 0;
  }
  if (languageIndex == language_) return;
  language_ = languageIndex;
  // Metadata is rewritten in place, so product pointers the game already holds show the new
  // prices.
  for (Product* p : controller_->products_.all()) Describe(*p);
  Log::Info(std::string("test store: prices now in ") + CurrencyOf(language_));
}

// The position in the listing doubles as the index into the prices: the third entry has index 2,
// which is 4.99 with the default dollar setting. Prices returns one value per entry, so the index
// is always in range. A product missing from the listing is left as it is.
void TestStore::Describe(Product& product) {
  const Listing* listing = FindListing(product.definition.id);
  if (!listing) return;
  const int index = static_cast<int>(listing - StoreListing().data());
  const double price = Prices(CurrencyFor(language_))[static_cast<size_t>(index)];
  product.metadata.localizedTitle = listing->title;
  product.metadata.localizedDescription = listing->description;
  product.metadata.isoCurrencyCode = CurrencyOf(language_);
  product.metadata.localizedPrice = price;
  product.metadata.localizedPriceString = FormatPrice(price, language_);
}

void TestStore::Initialize(IStoreListener* listener, const ConfigurationBuilder& configuration) {
  if (!listener) {
    Log::Error("test store: Initialize without a listener ignored");
    return;
  }
  if (!host_.Attach()) {
    // No engine means no frames to answer in; answering now is the only way to answer.
    Log::Error("test store: no engine to run in");
    listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  Request request;
  // The listener is kept together with its sign of life, because it may be destroyed during the
  // delay; Complete asks for it again before calling it.
  request.listener = {listener, listener->listenerAlive()};
  request.products = configuration.products();
  // Mode and delay are read here and fixed for this request, so changing the settings while it
  // waits affects only later calls.
  const std::string mode = Settings::Get("store.mode");
  if (mode == "ready") {
    request.mode = Mode::Ready;
  } else if (mode == "unavailable") {
    request.mode = Mode::Unavailable;
  } else if (mode == "fail") {
    request.mode = Mode::Fail;
  } else {
    Log::Error("setting 'store.mode' is '" + mode +
               "', not ready, unavailable or fail; ready used");
  }
  double delay = Settings::GetNumber("store.init_after");
  if (!(delay >= 0)) {
    Log::Error("setting 'store.init_after' must not be negative; 0 used");
    delay = 0;
  }
  request.dueAt = host_.now() + delay;
  requests_.push_back(std::move(request));
  std::ostringstream line;
  line << "test store: initialising with " << configuration.products().size()
       << " products; answer in " << delay << " s";
  Log::Info(line.str());
  host_.MarkDirty();
}

void TestStore::Complete(Request request) {
  IStoreListener* listener = request.listener.get();
  if (!listener) {
    Log::Info("test store: its listener went before the store was ready; nothing reported");
    return;
  }
  if (request.mode == Mode::Fail) {
    Log::Info("test store: initialisation failed (store.mode = fail)");
    listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    return;
  }
  ProductCollection& products = controller_->products_;
  // Starts from nothing on offer, so products of an earlier initialisation that the new
  // configuration leaves out do not stay available.
  products.OfferNone();
  int offered = 0;
  for (const ProductDefinition& def : request.products) {
    if (!FindListing(def.id)) {
      Log::Error("test store: the store does not know product '" + def.id + "'; not offered");
      continue;
    }
    Product& p = products.Entry(def.id);
    p.definition = def;
    p.availableToPurchase = request.mode == Mode::Ready;
    Describe(p);
    products.SetOffered(p, true);
    ++offered;
  }
  if (offered == 0) {
    Log::Info("test store: initialisation failed: none of the products is known");
    listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  // Set before OnInitialized, because the game may start a purchase inside that call and a refusal
  // needs a listener to go to. A failed initialisation does not reach this line and leaves the
  // previous listener in place.
  listener_ = request.listener;
  Log::Info("test store: ready with " + std::to_string(offered) + " products, prices in " +
            CurrencyOf(language_) +
            (request.mode == Mode::Ready ? "" : "; purchases unavailable (store.mode)"));
  listener->OnInitialized(controller_.get(), extensions_.get());
  // Paid purchases that were never finished come back to the new listener.
  std::vector<std::string> again;
  for (auto& t : unfinished_)
    if (products.WithID(t.productId)) again.push_back(t.transactionId);
  for (auto& id : again) Deliver(id);
}

// Puts a report off until Tick, so the game is not called back from inside its own
// InitiatePurchase or from a button handler.
void TestStore::Later(std::function<void()> event) {
  events_.push_back(std::move(event));
  host_.MarkDirty();
}

void TestStore::Refuse(Product* product, PurchaseFailureReason reason, const std::string& why) {
  Log::Info("test store: purchase of '" + product->definition.id + "' failed: " + why);
  // The listener of this moment is captured, so the refusal goes to it even if another
  // initialisation replaces listener_ before the event runs. It is checked again then, as it may
  // be gone.
  ListenerRef to = listener_;
  Later([to, product, reason] {
    if (IStoreListener* l = to.get()) l->OnPurchaseFailed(product, reason);
  });
}

void TestStore::Purchase(Product* product) {
  if (!product) {
    Log::Error("test store: InitiatePurchase without a product ignored");
    return;
  }
  // Ownership is checked before anything is read through the pointer. Failures up to the engine
  // check are only logged; the refusals further down reach the listener.
  if (!controller_->products_.Owns(product)) {
    Log::Error("test store: InitiatePurchase of a product this store did not give out ignored");
    return;
  }
  if (!host_.Attach()) {
    Log::Error("test store: no engine to run in");
    return;
  }
  const std::string& id = product->definition.id;
  if (!controller_->products_.WithID(id) || !product->availableToPurchase)
    return Refuse(product, PurchaseFailureReason::ProductUnavailable, "not available");
  if (dialog_)
    return Refuse(product, PurchaseFailureReason::ExistingPurchasePending,
                  "another purchase is open");
  // One unfinished purchase per product at most: ConfirmPending finds transactions by product id
  // and could not tell two of them apart.
  for (auto& t : unfinished_)
    if (t.productId == id)
      return Refuse(product, PurchaseFailureReason::ExistingPurchasePending,
                    "its purchase " + t.transactionId + " is not finished");
  OpenDialog(*product);
}

void TestStore::OpenDialog(Product& product) {
  const std::string text = "Buy " + product.metadata.localizedTitle + " for " +
                           product.metadata.localizedPriceString + "?";
  GameObject* overlay = host_.root()->CreateChild("TestStoreDialog");
  overlay->rect.Stretch();
  service_ui::Shade(*overlay, "Shade", kShadeColor);
  GameObject* card = service_ui::Card(*overlay, "Card", {920, 640}, kCard);
  service_ui::Label(*card, "Header", "TEST STORE", 40, 56, 36, kDim, true);
  service_ui::Label(*card, "Title", product.metadata.localizedTitle, 110, 90, 62, kInk, true);
  service_ui::Label(*card, "Message", text, 220, 170, 50, kInk);
  Button* cancel =
      service_ui::PushButton(*card, "Cancel", "CANCEL", {-215, 510}, {380, 130}, kGrey, kBlue);
  Button* confirm =
      service_ui::PushButton(*card, "Confirm", "BUY", {215, 510}, {380, 130}, kBlue, kCard);
  cancel->onClick.AddListener([this] { Cancel(); });
  confirm->onClick.AddListener([this] { Confirm(); });
  host_.BringToFront();
  // Keeps the product id rather than a pointer; Cancel looks the product up again. The text is
  // stored so that dialogText can return it without searching the overlay.
  dialog_ = Dialog{product.definition.id, overlay, text};
  Log::Info("test store: dialog \"" + text + "\"");
}

void TestStore::CloseDialog() {
  if (!dialog_) return;
  // The overlay is held weakly, so one that was destroyed elsewhere is skipped here and only the
  // record is cleared.
  if (GameObject* o = dialog_->overlay.get()) Destroy(o);
  dialog_.reset();
}

void TestStore::Confirm() {
  if (!dialog_) return;
  // Copied before CloseDialog, which resets dialog_ and the string inside it.
  const std::string productId = dialog_->productId;
  CloseDialog();
  char number[16];
  // At least six digits, so the first purchase becomes TEST.000001. The buffer has room for any
  // int.
  std::snprintf(number, sizeof number, "%06d", NextTransactionNumber());
  const std::string transactionId = std::string("TEST.") + number;
  // Paid from here on: unfinished until the game answers Complete.
  unfinished_.push_back({productId, transactionId});
  Log::Info("test store: '" + productId + "' paid, transaction " + transactionId);
  // Only the id travels with the event. Should Forget drop the event, the transaction is still in
  // unfinished_ and the next successful initialisation delivers it.
  Later([this, transactionId] { Deliver(transactionId); });
}

void TestStore::Cancel() {
  if (!dialog_) return;
  const std::string productId = dialog_->productId;
  CloseDialog();
  if (Product* p = controller_->products_.WithID(productId))
    Refuse(p, PurchaseFailureReason::UserCancelled, "cancelled in the dialog");
}

// Escape counts as pressing CANCEL, and the true result marks the key as used. Without an open
// dialog every key is passed on.
bool TestStore::ConsumeKey(Key key) {
  if (key != Key::Escape || !dialog_) return false;
  Cancel();
  return true;
}

void TestStore::Deliver(const std::string& transactionId) {
  auto it = std::find_if(unfinished_.begin(), unfinished_.end(),
                         [&](const Transaction& t) { return t.transactionId == transactionId; });
  if (it == unfinished_.end()) return;  // finished meanwhile
  // A copy, because ProcessPurchase may lead to ConfirmPending, which erases from unfinished_. The
  // iterator cannot be trusted after that call either, hence the second search.
  const Transaction t = *it;
  IStoreListener* listener = listener_.get();
  Product* product = controller_->products_.WithID(t.productId);
  if (!listener || !product) {
    Log::Info("test store: transaction " + t.transactionId +
              " kept for the next initialisation (no listener)");
    return;
  }
  const PurchaseProcessingResult result = listener->ProcessPurchase({product, t.transactionId});
  // The listener may have finished it meanwhile (ConfirmPendingPurchase from inside).
  it = std::find_if(unfinished_.begin(), unfinished_.end(),
                    [&](const Transaction& u) { return u.transactionId == t.transactionId; });
  if (it == unfinished_.end()) return;
  if (result == PurchaseProcessingResult::Complete) {
    unfinished_.erase(it);
    Log::Info("test store: transaction " + t.transactionId + " finished");
  } else {
    Log::Info("test store: transaction " + t.transactionId +
              " left pending; delivered again later");
  }
}

// Works on the product id alone, so it also serves a call made from inside ProcessPurchase;
// Deliver then finds the transaction gone and ignores the returned result.
void TestStore::ConfirmPending(Product* product) {
  if (!product) return;
  const auto before = unfinished_.size();
  std::erase_if(unfinished_,
                [&](const Transaction& t) { return t.productId == product->definition.id; });
  if (unfinished_.size() != before)
    Log::Info("test store: pending purchase of '" + product->definition.id + "' finished");
}

bool TestStore::dialogOpen() const {
  return dialog_.has_value();
}
std::string TestStore::dialogText() const {
  return dialog_ ? dialog_->text : std::string();
}

// True when there is work for the very next Tick. Requests still in the future are left to
// nextDeadline: one made at time 10 with a delay of 1 is reported there as 11, and here once that
// time has come.
bool TestStore::wantsFrame() const {
  if (!events_.empty()) return true;
  for (auto& r : requests_)
    if (r.dueAt <= host_.now() + kEpsilon) return true;
  return false;
}

std::optional<double> TestStore::nextDeadline() const {
  std::optional<double> best;
  for (auto& r : requests_)
    if (r.dueAt > host_.now() + kEpsilon && (!best || r.dueAt < *best)) best = r.dueAt;
  return best;
}

void TestStore::Tick() {
  const double now = host_.now();
  // Due requests are taken out before any is answered, because Complete calls the listener, which
  // may call Initialize and add to requests_ in the middle of the loop. After an erase the next
  // element slides into slot i, so i stays put.
  std::vector<Request> due;
  for (size_t i = 0; i < requests_.size();) {
    if (requests_[i].dueAt <= now + kEpsilon) {
      due.push_back(std::move(requests_[i]));
      requests_.erase(requests_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (auto& r : due) Complete(std::move(r));
  // An event may cause others; those wait for the next frame.
  auto batch = std::move(events_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly. As the batch is
  // taken after the requests were answered, an event queued during OnInitialized still runs in
  // this Tick.
  events_.clear();
  for (auto& e : batch) e();
}

// Drops what waits and withdraws the offer, but leaves unfinished_ alone: paid purchases must
// survive until a later initialisation can deliver them. The language is kept as well.
void TestStore::Forget() {
  requests_.clear();
  events_.clear();
  dialog_.reset();
  listener_ = ListenerRef();
  controller_->products_.OfferNone();
}

}  // namespace platform
