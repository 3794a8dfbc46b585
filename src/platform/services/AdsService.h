#pragma once
// The ads service client: adverts by placement name (interstitial and rewarded videos, and a
// banner). The game asks readiness before it shows and never waits for the service; outcomes
// come back through a callback on the main thread, between the components' work of a frame.
//
// One service is current for the whole process, so that a component can reach it while no
// manager lives (hiding the banner after its scene has gone). Until something else is
// installed, it is the test-mode service.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };
const char* ToString(ShowResult result);

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Center,
  BottomLeft,
  BottomCenter,
  BottomRight
};

class AdsService {
 public:
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~AdsService() = default;

  // Starts the service for the game. Returns at once; placements become ready later (poll
  // IsReady). A second call while the service runs changes nothing.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether the placement can be shown now. Cheap and never blocks: call it every frame if
  // need be.
  virtual bool IsReady(const std::string& placement) const = 0;
  // When the placement will be ready, in seconds from now, if the service knows: 0 when it is
  // ready, infinity when it never will be in this run (switched off, or never loads). A caller
  // waiting for it sleeps that long instead of polling, so that a waiting screen runs no frames.
  // Nothing when the service cannot tell: poll IsReady.
  virtual std::optional<double> SecondsUntilReady(const std::string& /*placement*/) const {
    return std::nullopt;
  }
  // Shows a video placement; the outcome is not reported.
  virtual void Show(const std::string& placement) = 0;
  // Shows a video placement and later calls `callback` exactly once with the outcome, on the
  // main thread, never from inside this call. A placement that cannot be shown gives Failed.
  // The callback may arrive after the scene that asked has gone: capture weak handles.
  virtual void Show(const std::string& placement, ShowCallback callback) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  // Shows the banner of the placement (loaded once; later calls bring the same one back).
  virtual void ShowBanner(const std::string& placement) = 0;
  // Hides the banner but keeps it loaded. Safe to call at any time, shown or not.
  virtual void HideBanner() = 0;

  // The process-wide service.
  static AdsService& Get();
  // Replaces the process-wide service; null puts a fresh test-mode service in its place.
  static void Install(std::unique_ptr<AdsService> service);
};

}  // namespace platform
