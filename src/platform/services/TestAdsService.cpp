/*
 * Plays the part of an advert service with timers and drawn overlays. Initialize reads the
 * settings and gives each placement a time at which it becomes ready; IsReady, SecondsUntilReady
 * and nextDeadline all derive from that time. Show opens an overlay that Tick counts down, and
 * Close ends it, starts the reload and queues the outcome. Outcomes wait in `queued_` until a Tick
 * delivers them, so that game code is not called from inside Show or Close. When the host loses
 * its engine, Forget returns the service to its uninitialised state.
 */
#include "platform/services/TestAdsService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace platform {
namespace {

// Stands for "no ready time". As infinity it needs no special case in comparisons: no clock value
// reaches it, and std::min prefers any finite time.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kEpsilon = 1e-9;  // the engine's own tolerance for due times

// The look of a test advert: loud, so that nobody takes it for the game.
constexpr Color kShadeColor{0.02f, 0.02f, 0.03f, 0.94f};
constexpr Color kCardColor = Color::Hex(0x263238);
constexpr Color kMark = Color::Hex(0xffd600);
constexpr Color kInk = Color::Hex(0x111111);
constexpr Color kLight = Color::Hex(0xffffff);
constexpr Color kDim = Color::Hex(0xb0bec5);
constexpr Vec2 kBannerSize{1080, 150};

// The stream's default format drops trailing zeros: 3.0 gives "3 s" and 2.5 gives "2.5 s".
std::string Seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

double NonNegative(const std::string& key) {
  double v = Settings::GetNumber(key);
  // Written as a negated comparison so that NaN, which fails every comparison, is replaced by 0 as
  // well.
  if (!(v >= 0)) {
    Log::Error("setting '" + key + "' must not be negative; 0 used");
    return 0;
  }
  return v;
}

const char* PositionName(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft:
      return "top left";
    case BannerPosition::TopCenter:
      return "top centre";
    case BannerPosition::TopRight:
      return "top right";
    case BannerPosition::Center:
      return "centre";
    case BannerPosition::BottomLeft:
      return "bottom left";
    case BannerPosition::BottomCenter:
      return "bottom centre";
    case BannerPosition::BottomRight:
      return "bottom right";
  }
  return "?";
}

}  // namespace

void TestAdsService::DeclareSettings() {
  Settings::Declare("ads.enabled", "true", "Test adverts: false makes every placement never ready");
  Settings::Declare("ads.ready_after", "3",
                    "Test adverts: seconds from initialisation until the placements are ready");
  Settings::Declare(
      "ads.reload_after", "8",
      "Test adverts: seconds after a shown advert until its placement is ready again");
  Settings::Declare(
      "ads.interstitial_seconds", "5",
      "Test adverts: length of an interstitial video (its close control appears at the end)");
  Settings::Declare("ads.rewarded_seconds", "8",
                    "Test adverts: length of a rewarded video (closing earlier gives no reward)");
  // Initialize builds the same keys from the placement names, so the prefix here and there must
  // match.
  for (const char* p : {kInterstitial, kRewarded, kBanner})
    Settings::Declare(std::string("ads.placement.") + p, "ready",
                      std::string("Test adverts: placement ") + p +
                          ": ready, never (never ready) or fail (ready, but showing it fails)");
}

TestAdsService::TestAdsService() : host_(*this, "TestAdsService") {
  // Done here as well as through DeclareServiceSettings, so that the keys exist before Initialize
  // reads them, even if the program did not declare them.
  DeclareSettings();
  placements_ = {{kInterstitial, Kind::Interstitial, Mode::Ready, kNever, false},
                 {kRewarded, Kind::Rewarded, Mode::Ready, kNever, false},
                 {kBanner, Kind::Banner, Mode::Ready, kNever, false}};
  // The callback captures this service, which is why the destructor clears it before the members
  // go.
  host_.onDetached = [this] { Forget(); };
}

TestAdsService::~TestAdsService() {
  host_.onDetached = nullptr;
}

TestAdsService::Placement* TestAdsService::Find(const std::string& name) {
  for (auto& p : placements_)
    if (p.name == name) return &p;
  return nullptr;
}
const TestAdsService::Placement* TestAdsService::Find(const std::string& name) const {
  for (auto& p : placements_)
    if (p.name == name) return &p;
  return nullptr;
}

void TestAdsService::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) {
    Log::Info("test ads: already initialised; Initialize changes nothing");
    return;
  }
  // Must precede the ready times below, which count from host_.now(): an unbound host reports 0.
  if (!host_.Attach()) {
    Log::Error("test ads: no engine to run in; not initialised");
    return;
  }
  if (gameId.empty()) Log::Error("test ads: initialised without a game identifier");
  // The settings are read only here and kept in members. A later change to them has no effect
  // until the service is initialised again after Forget.
  enabled_ = Settings::GetBool("ads.enabled");
  const double readyAfter = NonNegative("ads.ready_after");
  reloadAfter_ = NonNegative("ads.reload_after");
  interstitialSeconds_ = NonNegative("ads.interstitial_seconds");
  rewardedSeconds_ = NonNegative("ads.rewarded_seconds");
  for (auto& p : placements_) {
    const std::string key = "ads.placement." + p.name;
    const std::string mode = Settings::Get(key);
    if (mode == "ready") {
      p.mode = Mode::Ready;
    } else if (mode == "never") {
      p.mode = Mode::Never;
    } else if (mode == "fail") {
      p.mode = Mode::Fail;
    } else {
      Log::Error("setting '" + key + "' is '" + mode + "', not ready, never or fail; ready used");
      p.mode = Mode::Ready;
    }
    // With the clock at 10 and a delay of 3, the placement becomes ready at 13. A placement set to
    // fail gets a time too, because it must look ready until it is shown.
    p.readyAt = enabled_ && p.mode != Mode::Never ? host_.now() + readyAfter : kNever;
    p.announced = false;
  }
  initialized_ = true;
  std::string line = "test ads: initialised for game " + Quoted(gameId);
  line += testMode ? " in test mode" : " (test adverts only: this service has no real ones)";
  line += enabled_ ? "; placements ready in " + Seconds(readyAfter) : "; adverts are switched off";
  Log::Info(line);
  host_.MarkDirty();
}

bool TestAdsService::IsReady(const std::string& placement) const {
  if (!initialized_ || !host_.attached()) return false;
  const Placement* p = Find(placement);
  if (!p || p->mode == Mode::Never) return false;
  // The tolerance accepts a frame that lands a hair early: with readyAt 13, a clock of
  // 12.9999999999 already counts as ready. Tick and SecondsUntilReady use the same test, so that
  // the three agree.
  return host_.now() + kEpsilon >= p->readyAt;
}

std::optional<double> TestAdsService::SecondsUntilReady(const std::string& placement) const {
  if (!initialized_ || !host_.attached()) return std::nullopt;
  const Placement* p = Find(placement);
  // Infinity tells the caller to stop waiting. These cases must come before the readyAt test
  // below, because they can also hold kNever there but need a different answer.
  if (!p || p->mode == Mode::Never || !enabled_) return kNever;
  // A video placement being shown loads again when it closes: its time is not known yet.
  if (p->readyAt == kNever) return std::nullopt;
  if (host_.now() + kEpsilon >= p->readyAt) return 0.0;  // as IsReady has it
  return p->readyAt - host_.now();
}

void TestAdsService::Show(const std::string& placement) {
  // The null callback makes Queue drop the outcome, so this form shares all the checks of the
  // other one.
  Show(placement, nullptr);
}

void TestAdsService::Show(const std::string& placement, ShowCallback callback) {
  if (!host_.Attach()) {
    // No engine means no frames to deliver in; answering now is the only way to answer.
    Log::Error("test ads: no engine to show " + Quoted(placement) + " in");
    if (callback) callback(ShowResult::Failed);
    return;
  }
  // The checks from here on run from general to specific, so that the log names the real cause.
  // Switched-off adverts, for example, would also fail the readiness test and be logged as merely
  // "not ready".
  if (!initialized_) return Fail(placement, "the service is not initialised", std::move(callback));
  Placement* p = Find(placement);
  if (!p) {
    Log::Error("test ads: unknown placement " + Quoted(placement));
    return Fail(placement, "unknown placement", std::move(callback));
  }
  if (p->kind == Kind::Banner)
    return Fail(placement, "a banner placement (use ShowBanner)", std::move(callback));
  // There is a single `showing_` slot; opening a second overlay would overwrite the first one's
  // state and lose its callback.
  if (showing_) return Fail(placement, "another advert is on screen", std::move(callback));
  if (!enabled_)
    return Fail(placement, "adverts are switched off (ads.enabled)", std::move(callback));
  if (!IsReady(placement)) return Fail(placement, "not ready", std::move(callback));
  // Tested after readiness, so that a failing placement behaves like a normal one until it is
  // really shown.
  if (p->mode == Mode::Fail)
    return Fail(placement, "set to fail (ads.placement." + placement + ")", std::move(callback));
  // The overlay state stores an index into `placements_`, found here by pointer subtraction; Find
  // returns a pointer into that same vector.
  OpenOverlay(static_cast<size_t>(p - placements_.data()), std::move(callback));
}

void TestAdsService::Fail(const std::string& placement, const std::string& why,
                          ShowCallback callback) {
  Log::Info("test ads: " + Quoted(placement) + " not shown: " + why);
  // Even an immediate refusal goes through the queue, so the caller hears of it in a later Tick
  // and not while still inside Show.
  Queue(std::move(callback), ShowResult::Failed);
}

void TestAdsService::Queue(ShowCallback callback, ShowResult result) {
  if (!callback) return;
  queued_.push_back({std::move(callback), result});
  // Delivery needs a Tick, so the engine is asked for a frame; wantsFrame also stays true while
  // anything is queued.
  host_.MarkDirty();
}

void TestAdsService::OpenOverlay(size_t index, ShowCallback callback) {
  Placement& p = placements_[index];
  const bool rewarded = p.kind == Kind::Rewarded;
  const double duration = rewarded ? rewardedSeconds_ : interstitialSeconds_;
  // From here until Close, IsReady is false and SecondsUntilReady has no answer for this
  // placement.
  p.readyAt = kNever;  // loads again once this one has been seen
  p.announced = false;

  GameObject* overlay = host_.root()->CreateChild("TestAdOverlay");
  overlay->rect.Stretch();
  service_ui::Shade(*overlay, "Shade", kShadeColor);
  GameObject* card = service_ui::Card(*overlay, "Card", {900, 1240}, kCardColor);
  GameObject* tag = card->CreateChild("Mark");
  tag->rect.Place({0.5f, 0}, {0, 110}, {520, 150});
  auto* tagFill = tag->AddComponent<Image>();
  tagFill->color = kMark;
  tagFill->cornerRadius = 24;
  // Label first lays the text out as a band; Stretch then replaces that so the text fills the
  // whole mark.
  service_ui::Label(*tag, "Text", "TEST AD", 0, 150, 100, kInk, true)->gameObject()->rect.Stretch();
  service_ui::Label(*card, "Kind", rewarded ? "Rewarded video" : "Interstitial video", 215, 80, 54,
                    kLight, true);
  service_ui::Label(*card, "Placement", "placement \"" + p.name + "\"", 295, 60, 40, kDim);
  Text* countdown = service_ui::Label(*card, "Countdown", "", 390, 280, 230, kLight, true);
  Text* caption = service_ui::Label(*card, "Caption", "", 690, 130, 44, kDim);
  GameObject* bar = card->CreateChild("Progress");
  bar->rect.Place({0.5f, 0}, {0, 875}, {760, 28});
  auto* progress = bar->AddComponent<Slider>();
  progress->backColor = Color::Hex(0x455a64);
  progress->fillColor = kMark;
  Button* close =
      service_ui::PushButton(*card, "Close", "CLOSE", {0, 1070}, {560, 140}, kLight, kInk);
  close->onClick.AddListener([this] { Close(); });
  // An interstitial can be closed only once it has run; a rewarded one at any time, for no
  // reward before the end.
  if (!rewarded) close->gameObject()->SetActive(false);
  host_.BringToFront();

  showing_ = Showing{};
  showing_->placement = index;
  showing_->duration = duration;
  // The end is a fixed point on the engine's clock, so the countdown does not depend on how many
  // frames are drawn.
  showing_->endsAt = host_.now() + duration;
  showing_->callback = std::move(callback);
  showing_->overlay = overlay;
  showing_->countdown = countdown;
  showing_->caption = caption;
  showing_->progress = progress;
  showing_->close = close->gameObject();
  // Fills in the empty texts before the first frame. With a duration of 0 it also completes the
  // advert at once and shows the close button, which matters because Tick skips completed adverts.
  UpdateOverlay();
  Log::Info("test ads: showing " + Quoted(p.name) + " (" +
            (rewarded ? "rewarded" : "interstitial") + " video, " + Seconds(duration) + ")");
}

void TestAdsService::UpdateOverlay() {
  if (!showing_) return;
  Showing& s = *showing_;
  const bool rewarded = placements_[s.placement].kind == Kind::Rewarded;
  const double remaining = s.endsAt - host_.now();
  // Once set, `complete` stays set for this advert. It decides between Finished and Skipped in
  // Close, and it stops the per-frame updates.
  if (remaining <= kEpsilon) s.complete = true;
  // Rounds up, so the count reads 1 until the very end: 3.8 s left shows 4. Subtracting the
  // tolerance keeps a remainder of 3.0000000001 at 3 instead of jumping to 4.
  const int whole = s.complete ? 0 : static_cast<int>(std::ceil(remaining - kEpsilon));
  if (Text* t = s.countdown.get()) t->text = std::to_string(whole);
  // The bar shows the share already played: with 3.8 s of 5 left it stands at 1 - 0.76 = 0.24. The
  // remainder is held at 0 or above so that a late frame cannot push it past 1, and a zero
  // duration shows a full bar instead of dividing by zero.
  if (Slider* bar = s.progress.get())
    bar->value =
        s.duration > 0 ? static_cast<float>(1 - std::max(0.0, remaining) / s.duration) : 1.f;
  if (Text* t = s.caption.get()) {
    if (rewarded)
      t->text = s.complete
                    ? "Reward earned.\nClose the advert to get it."
                    : "Reward in " + std::to_string(whole) + " s.\nClosing now gives no reward.";
    else
      t->text = s.complete ? "The advert can be closed now."
                           : "The advert can be closed in " + std::to_string(whole) + " s.";
  }
  if (s.complete)
    if (GameObject* c = s.close.get()) c->SetActive(true);
}

void TestAdsService::Close() {
  if (!showing_) return;
  // The state is moved out and the slot emptied first, so from here on the service no longer
  // counts as showing. Moving alone would leave the optional engaged, hence the reset.
  Showing s = std::move(*showing_);
  showing_.reset();
  Placement& p = placements_[s.placement];
  // Uses the flag from the last UpdateOverlay and does not look at the clock again, so the outcome
  // matches the caption the player saw.
  const ShowResult result = s.complete ? ShowResult::Finished : ShowResult::Skipped;
  if (GameObject* o = s.overlay.get()) Destroy(o);
  // Reloading starts at closing, not at opening, and also after a skipped video: closed at 20 with
  // a reload time of 8, the placement is ready again at 28.
  p.readyAt = enabled_ && p.mode != Mode::Never ? host_.now() + reloadAfter_ : kNever;
  p.announced = false;
  Log::Info("test ads: " + Quoted(p.name) + " closed: " + ToString(result) + "; ready again in " +
            Seconds(reloadAfter_));
  Queue(std::move(s.callback), result);
}

bool TestAdsService::ConsumeKey(Key key) {
  // Other keys are left to the game even while an advert is up.
  if (key != Key::Escape || !showing_) return false;
  const bool closable =
      showing_->complete || placements_[showing_->placement].kind == Kind::Rewarded;
  if (closable) Close();
  // Escape is consumed even when the advert cannot be closed yet, so that it does not act on the
  // game underneath.
  return true;
}

void TestAdsService::SetBannerPosition(BannerPosition position) {
  // Remembered even when no banner exists yet; ShowBanner applies it through PlaceBanner.
  bannerPosition_ = position;
  PlaceBanner();
}

void TestAdsService::PlaceBanner() {
  GameObject* b = banner_.get();
  if (!b) return;
  // Anchors run from 0 at the left and top to 1 at the right and bottom, so {1, 0} is the top
  // right corner.
  Vec2 anchor{0.5f, 1};
  switch (bannerPosition_) {
    case BannerPosition::TopLeft:
      anchor = {0, 0};
      break;
    case BannerPosition::TopCenter:
      anchor = {0.5f, 0};
      break;
    case BannerPosition::TopRight:
      anchor = {1, 0};
      break;
    case BannerPosition::Center:
      anchor = {0.5f, 0.5f};
      break;
    case BannerPosition::BottomLeft:
      anchor = {0, 1};
      break;
    case BannerPosition::BottomCenter:
      anchor = {0.5f, 1};
      break;
    case BannerPosition::BottomRight:
      anchor = {1, 1};
      break;
  }
  b->rect.Place(anchor, {0, 0}, kBannerSize, anchor);
  host_.MarkDirty();
}

void TestAdsService::ShowBanner(const std::string& placement) {
  if (!host_.Attach()) {
    Log::Error("test ads: no engine to show the banner in");
    return;
  }
  auto refuse = [&](const std::string& why) {
    Log::Info("test ads: banner " + Quoted(placement) + " not shown: " + why);
  };
  if (!initialized_) return refuse("the service is not initialised");
  const Placement* p = Find(placement);
  if (!p || p->kind != Kind::Banner) {
    Log::Error("test ads: " + Quoted(placement) + " is not a banner placement");
    return;
  }
  if (!enabled_) return refuse("adverts are switched off (ads.enabled)");
  if (!IsReady(placement)) return refuse("not ready");
  if (p->mode == Mode::Fail) return refuse("set to fail (ads.placement." + placement + ")");

  GameObject* b = banner_.get();
  // Taken before the banner is switched on, so that repeated calls for a visible banner refresh it
  // without logging again.
  const bool wasVisible = b && b->activeSelf();
  // The object is built once and only switched off by HideBanner. It is built again only when the
  // handle is empty, such as after Forget.
  if (!b) {
    b = host_.root()->CreateChild("TestBanner");
    auto* fill = b->AddComponent<Image>();
    fill->color = kMark;
    GameObject* edge = b->CreateChild("Edge");
    edge->rect.Stretch(6, 6, 6, 6);
    auto* outline = edge->AddComponent<Image>();
    outline->color = kInk;
    outline->outline = 4;
    outline->raycastTarget = false;
    service_ui::Label(*b, "Text", "TEST BANNER", 14, 80, 64, kInk, true);
    service_ui::Label(*b, "Placement", "", 92, 44, 34, kInk);
    banner_ = b;
  }
  // Under any advert that is on screen.
  b->SetSiblingIndex(0);
  // Rewritten on each call, since the reused object may still carry the text of an earlier one.
  if (auto* label = b->Find("Placement"); label && label->GetComponent<Text>())
    label->GetComponent<Text>()->text = "placement \"" + placement + "\"";
  b->SetActive(true);
  PlaceBanner();
  host_.BringToFront();
  if (!wasVisible)
    Log::Info("test ads: banner " + Quoted(placement) + " shown at the " +
              PositionName(bannerPosition_));
}

void TestAdsService::HideBanner() {
  GameObject* b = banner_.get();
  // A missing or already hidden banner is left as it is, so callers need not track its state.
  if (!b || !b->activeSelf()) return;
  b->SetActive(false);
  Log::Info("test ads: banner hidden (kept loaded)");
}

bool TestAdsService::bannerVisible() const {
  GameObject* b = banner_.get();
  return b && b->activeInHierarchy();
}

std::string TestAdsService::showingPlacement() const {
  return showing_ ? placements_[showing_->placement].name : std::string();
}

bool TestAdsService::wantsFrame() const {
  // Frames are needed while outcomes wait or a countdown runs. A completed advert is static and
  // waits for a press, so it asks for none.
  return !queued_.empty() || (showing_ && !showing_->complete);
}

std::optional<double> TestAdsService::nextDeadline() const {
  if (!initialized_) return std::nullopt;
  const double now = host_.now();
  double best = kNever;
  // Times already reached are left out, or a placement that is ready and unused would keep
  // returning a deadline in the past. With ready times 13 and 18 and the clock at 15, the result
  // is 18.
  for (auto& p : placements_)
    if (p.mode != Mode::Never && p.readyAt > now + kEpsilon) best = std::min(best, p.readyAt);
  if (best == kNever) return std::nullopt;
  return best;
}

void TestAdsService::Tick() {
  // The frame that reaches the end still gets this call, because the flag is set inside it; later
  // frames skip the work.
  if (showing_ && !showing_->complete) UpdateOverlay();
  if (initialized_)
    for (auto& p : placements_)
      if (!p.announced && p.mode != Mode::Never && host_.now() + kEpsilon >= p.readyAt) {
        // Limits the log to one line per load; Initialize, OpenOverlay and Close clear the flag
        // when a new wait begins.
        p.announced = true;
        Log::Info("test ads: " + Quoted(p.name) + " is ready");
      }
  // A callback may show again; what it queues waits for the next frame.
  auto batch = std::move(queued_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
  // add to it.
  queued_.clear();
  for (auto& d : batch) d.callback(d.result);
}

void TestAdsService::Forget() {
  if (initialized_) Log::Info("test ads: the engine has gone; the service starts afresh");
  initialized_ = false;
  // Only handles and state are dropped. The overlay and banner are children of the host's object
  // and go with it.
  showing_.reset();
  queued_.clear();
  banner_ = Weak<GameObject>();
  for (auto& p : placements_) {
    // Clears times measured on the old engine's clock, which mean nothing on the next one;
    // Initialize sets new ones.
    p.readyAt = kNever;
    p.announced = false;
  }
}

}  // namespace platform
