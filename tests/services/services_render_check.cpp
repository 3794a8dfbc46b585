// Draws the test services' overlays headless over a plain scene and reads the pictures back:
// the banner lies at the bottom centre, a video advert and the store's dialog cover the scene.
// BRIVOLAN_KEEP_PICTURES=1 keeps the pictures to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../backend/Picture.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/io/Settings.h"
#include "platform/services/TestAdsService.h"
#include "platform/services/TestStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Painter.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

using picture::Picture;
using picture::Rgb;
using picture::ToRgb;
// The small tolerance absorbs rounding in drawing and in the saved picture.
bool Near(Rgb a, Color c, int tolerance = 6) {
  return picture::Near(a, ToRgb(c), tolerance);
}
// The plain mean of the three channels, rounded down. The scene colour (58, 123, 213) gives 131.
int Brightness(Rgb a) {
  return (a.r + a.g + a.b) / 3;
}
// Pixels in the area that differ clearly from `background`.
int InkIn(const Picture& pic, const Rect& area, Color background) {
  // The threshold of 40 is much wider than Near's 6, so faint edge pixels close to the background
  // don't count as ink.
  return pic.InkIn(area, ToRgb(background), 40).count;
}

constexpr Color kScene = Color::Hex(0x3a7bd5);  // a bright scene, so that any cover shows
constexpr Color kMark = Color::Hex(0xffd600);

// Keeps the controller so that a test can start a purchase. The other events are ignored.
struct Listener : IStoreListener {
  IStoreController* controller = nullptr;
  void OnInitialized(IStoreController* c, IExtensionProvider*) override { controller = c; }
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs&) override {
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(Product*, PurchaseFailureReason) override {}
};

// The backend's Init result is stored in `ok` because a constructor can't use fatal assertions.
// Each test asserts it before drawing anything.
struct ServicesRender : ::testing::Test {
  ServicesRender() : events(engine) {
    Settings::Reset();
    Application::SetContentPath(std::string(BRIVOLAN_SOURCE_DIR) + "/content");
    Resources::ClearCache();
    // The process id keeps test runs at the same time from writing into each other's folder.
    folder = fs::temp_directory_path() / ("brivolan_services_check_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    backend = CreateSdlBackend();
    BackendOptions options;
    options.headless = true;
    ok = backend->Init(options);
    engine.RegisterScene(0, [](Scene& s) {
      GameObject* bg = s.CreateObject("Background");
      bg->AddComponent<Image>()->color = kScene;
    });
    engine.LoadSceneImmediately(0);
  }
  ~ServicesRender() override {
    if (std::getenv("BRIVOLAN_KEEP_PICTURES")) {
      std::printf("pictures kept in %s\n", folder.string().c_str());
    } else {
      std::error_code ec;
      // The error-code form doesn't throw when removal fails, which matters inside a destructor.
      fs::remove_all(folder, ec);
    }
    Settings::Reset();
  }
  // Frame(0) lets components update without moving the clock, so a countdown looks the same as
  // before the shot. The path is returned even if saving failed; the caller's check of the loaded
  // picture then stops the test.
  std::string Shot(const std::string& name) {
    engine.Frame(0);
    Painter painter(backend->canvas());
    painter.Paint(engine);
    backend->Present();
    const std::string file = (folder / name).string();
    EXPECT_TRUE(backend->SavePNG(file));
    return file;
  }

  Engine engine;
  EventSystem events;
  std::unique_ptr<Backend> backend;
  bool ok = false;
  fs::path folder;
};

TEST_F(ServicesRender, TheBannerIsAMarkedStripAtTheBottomCentre) {
  ASSERT_TRUE(ok);
  TestAdsService ads;
  ads.Initialize("check", true);
  engine.Advance(3);
  ads.SetBannerPosition(BannerPosition::BottomCenter);
  ads.ShowBanner("BANNER_AD");
  Picture pic(Shot("banner.png"));
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Near(pic.At(540, 900), kScene)) << pic.At(540, 900);  // the scene shows above it
  // The banner starts at y = 1770, so ten pixels higher the scene must still show. The next two
  // points, at x = 3 and x = 1076, prove that the strip reaches both sides of the 1080-pixel
  // screen.
  EXPECT_TRUE(Near(pic.At(540, 1760), kScene)) << pic.At(540, 1760);
  EXPECT_TRUE(Near(pic.At(3, 1790), kMark)) << pic.At(3, 1790);
  EXPECT_TRUE(Near(pic.At(1076, 1910), kMark)) << pic.At(1076, 1910);
  EXPECT_GT(InkIn(pic, {300, 1784, 480, 80}, kMark), 500);  // its "TEST BANNER" text
}

TEST_F(ServicesRender, AVideoAdvertCoversTheWholeScreen) {
  ASSERT_TRUE(ok);
  TestAdsService ads;
  ads.Initialize("check", true);
  engine.Advance(3);
  ads.ShowBanner("BANNER_AD");
  ads.Show("rewardedVideo");
  // Stays below the rewarded video's 8 seconds, so the countdown is still running in the picture.
  engine.Advance(2);
  Picture pic(Shot("rewarded.png"));
  ASSERT_TRUE(pic.ok());
  // The third point lies on the banner, whose yellow has a brightness of 156. A value under 40
  // there shows that the advert covers it as well.
  for (auto [x, y] : {std::pair{20, 20}, {1060, 960}, {540, 1850}})  // shade over scene and banner
    EXPECT_LT(Brightness(pic.At(x, y)), 40) << x << "," << y << " " << pic.At(x, y);
  EXPECT_TRUE(Near(pic.At(300, 390), kMark)) << pic.At(300, 390);           // the "TEST AD" tag
  EXPECT_GT(InkIn(pic, {330, 400, 420, 100}, kMark), 1000);                 // its text
  EXPECT_GT(InkIn(pic, {440, 760, 200, 220}, Color::Hex(0x263238)), 2000);  // the countdown
  ads.HideBanner();
}

TEST_F(ServicesRender, AnInterstitialOffersItsCloseControlAtTheEnd) {
  ASSERT_TRUE(ok);
  TestAdsService ads;
  ads.Initialize("check", true);
  engine.Advance(3);
  ads.Show("video");
  // The same area is measured twice: it must be blank panel while the countdown runs and hold the
  // caption at the end.
  const Rect close{290, 1345, 500, 130};  // the control's rect, inside its rounded ends
  {
    Picture pic(Shot("interstitial-running.png"));
    ASSERT_TRUE(pic.ok());
    EXPECT_TRUE(Near(pic.At(540, 1400), Color::Hex(0x263238))) << pic.At(540, 1400);
    EXPECT_EQ(InkIn(pic, close, Color::Hex(0x263238)), 0);
  }
  // The interstitial's full default length, after which its close control appears.
  engine.Advance(5);
  Picture pic(Shot("interstitial-end.png"));
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(Near(pic.At(300, 1410), Color::White())) << pic.At(300, 1410);
  EXPECT_GT(InkIn(pic, close, Color::White()), 1000);  // its "CLOSE" caption
}

TEST_F(ServicesRender, TheStoreDialogSitsOnTopOfTheGame) {
  ASSERT_TRUE(ok);
  // The listing is set on the class, not on a store object, and is in place before the store is
  // initialised.
  TestStore::SetListing({{"com.kelmor.two", "1500 coins", "A bag of coins"}});
  TestStore store;
  Listener listener;
  store.SetLanguage(1);
  store.Initialize(&listener, ConfigurationBuilder::Instance(StandardStoreModule::Instance())
                                  .AddProduct("com.kelmor.two", ProductType::Consumable));
  // One second is the store's default delay before it answers; until then the listener has no
  // controller.
  engine.Advance(1);
  ASSERT_NE(listener.controller, nullptr);
  listener.controller->InitiatePurchase(listener.controller->products().WithID("com.kelmor.two"));
  Picture pic(Shot("store.png"));
  ASSERT_TRUE(pic.ok());
  const Rgb shaded = pic.At(540, 200);
  // The literal is kScene in decimal, brightness 131, so the shaded scene must come out below 71.
  EXPECT_LT(Brightness(shaded), Brightness({58, 123, 213}) - 60) << shaded;   // the scene, darkened
  EXPECT_TRUE(Near(pic.At(100, 1000), Color::White())) << pic.At(100, 1000);  // the card
  // Counts the pixels of the question's text against the white card.
  EXPECT_GT(InkIn(pic, {120, 860, 840, 170}, Color::White()), 1500);          // "Buy … for …?"
  EXPECT_TRUE(Near(pic.At(760, 1150), Color::Hex(0x1a73e8))) << pic.At(760, 1150);  // BUY
}

}  // namespace
