// Draws small scenes headless with the SDL backend, saves them as PNG and reads the pixels back:
// shapes and text land where the layout puts them, a press changes the picture, and the same
// run gives the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../backend/Picture.h"
#include "../platform/ImageFixtures.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Painter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VectorShape.h"
#include "saved-state/SaveRecord.h"
#include "scenes/Scenes.h"
#include "scenes/Theme.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

using picture::Near;
using picture::Picture;
using picture::Rgb;
using picture::ToRgb;

std::vector<char> FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh content folder holding the shipped fonts (or some of them) and a generated photo.
class ContentFolder {
 public:
  explicit ContentFolder(const std::string& name, bool withAllFonts = true) {
    root_ = fs::temp_directory_path() /
            ("brivolan_sdl_check_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "fonts");
    const fs::path shipped = fs::path(BRIVOLAN_SOURCE_DIR) / "content" / "fonts";
    for (const char* family : {"comfortaa", "open-sans", "andika"}) {
      if (!withAllFonts && std::string(family) == "andika") continue;
      fs::create_symlink(shipped / family, root_ / "fonts" / family);
    }
    fs::create_directories(root_ / "level_0" / "image");
    WritePhoto((root_ / "level_0" / "image" / "photo.png").string());
    previous_ = Application::contentPath();
    Application::SetContentPath(root_.string());
    Resources::ClearCache();
  }
  ~ContentFolder() {
    Resources::ClearCache();
    Application::SetContentPath(previous_);
    // BRIVOLAN_KEEP_PICTURES=1 keeps the folder, to look at the pictures.
    if (std::getenv("BRIVOLAN_KEEP_PICTURES")) {
      std::printf("pictures kept in %s\n", root_.string().c_str());
      return;
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string File(const std::string& name) const { return (root_ / name).string(); }

  // Left half red, right half blue, 400 x 300: easy to find again after scaling.
  static void WritePhoto(const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) row[x] = x < s->w / 2 ? 0xffd03030u : 0xff3050d0u;
    }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
  }

 private:
  fs::path root_;
  std::string previous_;
};

// The demo-like scene: a caption, a rounded button with a Cyrillic and accented label, a photo
// with rounded corners, a letter tile that turns green when pressed, and a toggle.
struct DemoScene {
  GameObject* title = nullptr;
  GameObject* button = nullptr;
  GameObject* label = nullptr;
  GameObject* photo = nullptr;
  GameObject* tile = nullptr;
  GameObject* toggle = nullptr;
  GameObject* check = nullptr;

  void Build(Scene& scene) {
    title = scene.CreateObject("Title");
    title->rect.Place({0.5f, 0}, {0, 140}, {900, 140});
    theme::Label(*title, "Brivolan", theme::kTitle, theme::kWhiteText, FontFace::Title)->bold =
        true;

    button = scene.CreateObject("Play");
    button->rect.Place({0.5f, 0}, {0, 420}, {760, 170});
    theme::MakeButton(*button, "Играть · Café déjà");
    label = button->Find("Text");

    photo = scene.CreateObject("Photo");
    photo->rect.Place({0.5f, 0}, {0, 820}, {600, 450});
    auto* img = photo->AddComponent<Image>();
    img->sprite = Resources::LoadSprite("level_0/image/photo");
    img->cornerRadius = theme::kRadiusLarge;
    img->fit = ImageFit::Cover;

    tile = scene.CreateObject("Tile");
    tile->rect.Place({0.5f, 0}, {-200, 1300}, {200, 200});
    auto* tileImage = theme::Fill(*tile, theme::kPanel, theme::kRadius, 8);
    auto* tileButton = tile->AddComponent<Button>();
    theme::AddLabel(*tile, "Letter", "Ж", 120, theme::kInk, FontFace::Tile);
    tileButton->onClick.AddListener([tileImage] { tileImage->color = theme::kPositive; });

    toggle = scene.CreateObject("Sound");
    toggle->rect.Place({0.5f, 0}, {200, 1300}, {200, 200});
    theme::Fill(*toggle, theme::kPanelSoft, theme::kRadius);
    auto* t = toggle->AddComponent<Toggle>();
    check = toggle->CreateChild("Check");
    check->rect.Stretch(50, 50, 50, 50);
    theme::Fill(*check, theme::kPositive, 20);
    t->checkmark = check;
    t->allowSwitchOff = true;
  }
};

// One headless run of the demo scene: the backend, the engine and its event system.
class DemoRun {
 public:
  // Builds the scene above, or the scene `build` makes when one is given.
  explicit DemoRun(bool init = true, Engine::SceneBuilder build = nullptr,
                   bool repaintWhole = false) {
    backend_ = CreateSdlBackend();
    if (init) {
      BackendOptions options;
      options.headless = true;
      options.repaintWhole = repaintWhole;
      ok_ = backend_->Init(options);
    }
    events_ = std::make_unique<EventSystem>(engine_);
    if (build)
      engine_.RegisterScene(0, std::move(build));
    else
      engine_.RegisterScene(0, [this](Scene& s) { scene_.Build(s); });
    engine_.LoadSceneImmediately(0);
    engine_.Frame(1.0 / 60);
    engine_.Layout();
  }
  bool ok() const { return ok_; }
  Backend& backend() { return *backend_; }
  Engine& engine() { return engine_; }
  DemoScene& scene() { return scene_; }
  void Draw() {
    Painter painter(backend_->canvas());
    painter.Paint(engine_, theme::kBackground);
    backend_->Present();
  }
  bool Shot(const std::string& file) {
    Draw();
    return backend_->SavePNG(file);
  }
  void Pointer(PointerPhase phase, Vec2 at) {
    engine_.PushPointer({phase, at, 0});
    engine_.Frame(1.0 / 60);
  }

 private:
  std::unique_ptr<Backend> backend_;
  Engine engine_;
  std::unique_ptr<EventSystem> events_;
  DemoScene scene_;
  bool ok_ = false;
};

class SdlRenderCheck : public ::testing::Test {
 protected:
  ContentFolder content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(SdlRenderCheck, ButtonPhotoAndTextLandWhereTheLayoutPutsThem) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const std::string file = content_.File("demo.png");
  ASSERT_TRUE(run.Shot(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  ASSERT_EQ(pic.width(), 1080);
  ASSERT_EQ(pic.height(), 1920);

  // Background, away from everything.
  EXPECT_EQ(pic.At(20, 1800), ToRgb(theme::kBackground));

  // The button's fill inside its left edge, and its rounded corner showing the background.
  const Rect b = run.scene().button->worldRect;
  EXPECT_TRUE(Near(pic.At(static_cast<int>(b.x) + 12, static_cast<int>(b.Center().y)),
                   ToRgb(theme::kAccent)))
      << pic.At(static_cast<int>(b.x) + 12, static_cast<int>(b.Center().y));
  EXPECT_EQ(pic.At(static_cast<int>(b.x) + 1, static_cast<int>(b.y) + 1),
            ToRgb(theme::kBackground));
  // The corner is anti-aliased: along the arc some pixels are between the two colours.
  int between = 0;
  for (int i = 0; i < 28; ++i) {
    const Rgb c = pic.At(static_cast<int>(b.x) + i, static_cast<int>(b.y) + i);
    if (!Near(c, ToRgb(theme::kAccent), 8) && !Near(c, ToRgb(theme::kBackground), 8)) ++between;
  }
  EXPECT_GT(between, 0);

  // The label's ink lies inside the label's rect, centred, as wide as the canvas measured it.
  const Rect l = run.scene().label->worldRect;
  const auto ink = pic.InkIn(l, ToRgb(theme::kAccent));
  EXPECT_GT(ink.count, 2000);
  const Picture::Ink outside =
      pic.InkIn({b.x + 40, b.y + b.h - 10, b.w - 80, 6}, ToRgb(theme::kAccent));
  EXPECT_EQ(outside.count, 0) << "ink below the label";
  const auto* text = run.scene().label->GetComponent<platform::Text>();
  const auto layout = LayoutText(run.backend().canvas(), *text, l, 1);
  ASSERT_EQ(layout.lines.size(), 1u);
  const float inkWidth = static_cast<float>(ink.x1 - ink.x0 + 1);
  EXPECT_NEAR(inkWidth, layout.lines[0].width, 8);
  EXPECT_NEAR((ink.x0 + ink.x1) / 2.f, l.Center().x, 6);
  EXPECT_NEAR((ink.y0 + ink.y1) / 2.f, l.Center().y, 14);
  // Ink in the ink colour, not only in anti-aliased grey.
  bool solid = false;
  for (int y = ink.y0; y <= ink.y1 && !solid; ++y)
    for (int x = ink.x0; x <= ink.x1 && !solid; ++x)
      solid = Near(pic.At(x, y), ToRgb(theme::kInk), 10);
  EXPECT_TRUE(solid);

  // The title is drawn in white.
  const auto title = pic.InkIn(run.scene().title->worldRect, ToRgb(theme::kBackground));
  EXPECT_GT(title.count, 2000);

  // The photo, scaled to cover its rect: red on the left, blue on the right, rounded corners.
  const Rect p = run.scene().photo->worldRect;
  EXPECT_TRUE(Near(pic.At({p.x + 100, p.Center().y}), {0xd0, 0x30, 0x30}, 3))
      << pic.At({p.x + 100, p.Center().y});
  EXPECT_TRUE(Near(pic.At({p.x + p.w - 100, p.Center().y}), {0x30, 0x50, 0xd0}, 3));
  EXPECT_EQ(pic.At({p.x + 2, p.y + 2}), ToRgb(theme::kBackground));
  EXPECT_TRUE(Near(pic.At({p.x + 2, p.Center().y}), {0xd0, 0x30, 0x30}, 3));
}

TEST_F(SdlRenderCheck, PressingATileChangesThePictureThere) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const Rect t = run.scene().tile->worldRect;
  const Vec2 probe{t.x + 20, t.y + t.h / 2};  // inside the tile, clear of its letter
  const Vec2 elsewhere = run.scene().photo->worldRect.Center();
  const std::string before = content_.File("before.png"), held = content_.File("held.png"),
                    after = content_.File("after.png");
  ASSERT_TRUE(run.Shot(before));

  run.Pointer(PointerPhase::Down, t.Center());
  ASSERT_TRUE(run.Shot(held));
  run.Pointer(PointerPhase::Up, t.Center());
  ASSERT_TRUE(run.Shot(after));

  Picture a(before), h(held), c(after);
  ASSERT_TRUE(a.ok() && h.ok() && c.ok());
  EXPECT_EQ(a.At(probe), ToRgb(theme::kPanel));
  // Held down, the tile is darker; released, the listener has turned it green.
  const Rgb pressed = h.At(probe);
  EXPECT_LT(pressed.r + pressed.g + pressed.b, 3 * 255 - 60) << pressed;
  EXPECT_TRUE(Near(c.At(probe), ToRgb(theme::kPositive))) << c.At(probe);
  // Nothing else changed.
  EXPECT_EQ(a.At(elsewhere), c.At(elsewhere));
  EXPECT_EQ(a.At(20, 20), c.At(20, 20));
}

// The demo scene and what a game screen does besides: a scrolling, clipped grid of tiles with
// a clip each, a window that opens over everything, and a photo that zooms.
struct ChangingScene : DemoScene {
  GameObject* grid = nullptr;
  ScrollRect* scroll = nullptr;
  GameObject* window = nullptr;
  std::vector<GameObject*> cells;

  void Build(Scene& scene) {
    DemoScene::Build(scene);
    auto* viewport = scene.CreateObject("Scroll");
    viewport->rect.Stretch(40, 1560, 40, 60);
    viewport->clipsChildren = true;
    theme::Fill(*viewport, theme::kPanelSoft, theme::kRadiusLarge);
    scroll = viewport->AddComponent<ScrollRect>();
    grid = viewport->CreateChild("Grid");
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {150, 150};
    layout->spacing = {16, 16};
    layout->constraintCount = 6;
    layout->padding = {20, 20, 20, 20};
    scroll->content = grid;
    for (int i = 0; i < 30; ++i) {
      auto* cell = grid->CreateChild("Cell" + std::to_string(i));
      theme::Fill(*cell, i % 3 ? theme::kPanel : theme::kAccent, theme::kRadius, 6);
      theme::AddLabel(*cell, "Text", std::string(1, static_cast<char>('A' + i % 26)),
                      theme::kTextLarge, theme::kInk, FontFace::Tile);
      auto* anim = cell->AddComponent<Animation>();
      anim->AddClip(AnimationClip::Make(
          "Pop", {Tween::Scale(0, 0.1f, 1, 1.25f), Tween::Scale(0.1f, 0.15f, 1.25f, 1),
                  Tween::OffsetY(0, 0.25f, 0, -30)}));
      cells.push_back(cell);
    }
    // The photo zooms with a clip; a second copy of it, a little smaller and overlapping it,
    // shares its texture while the zoom goes on.
    auto* zoom = photo->AddComponent<Animation>();
    zoom->AddClip(AnimationClip::Make("Zoom", {Tween::Scale(0, 0.4f, 1, 1.35f, Ease::Linear)}));
    auto* copy = scene.CreateObject("PhotoCopy");
    copy->rect.Place({0.5f, 0}, {260, 1010}, {560, 420});
    auto* img = copy->AddComponent<Image>();
    img->sprite = photo->GetComponent<Image>()->sprite;
    img->cornerRadius = theme::kRadiusLarge;
    img->fit = ImageFit::Cover;

    window = scene.CreateObject("Window");
    window->rect.Place({0.5f, 0}, {0, 500}, {800, 700});
    theme::Fill(*window, theme::kPanel.WithAlpha(0.92f), theme::kRadiusLarge, 10);
    theme::AddLabel(*window, "Message", "Une fenêtre · Окно", theme::kText, theme::kInk,
                    FontFace::Body);
    auto* anim = window->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make(
        "Open", {Tween::Scale(0, 0.3f, 0.6f, 1, Ease::OutBack), Tween::Alpha(0, 0.2f, 0, 1)}));
    window->SetActive(false);
  }
};

// A partial repaint, after any sequence of changes, gives exactly the pixels of a whole one.
TEST_F(SdlRenderCheck, PartialRepaintsGiveTheSamePixelsAsWholeOnes) {
  using Step = std::function<void(ChangingScene&, Engine&)>;
  struct Change {
    const char* what;
    Step step;
    int frames;  // drawn one by one after the change
  };
  auto press = [](PointerPhase phase) {
    return [phase](ChangingScene& s, Engine& e) {
      e.PushPointer({phase, s.tile->worldRect.Center(), 0});
    };
  };
  const std::vector<Change> changes = {
      {"nothing", [](ChangingScene&, Engine&) {}, 1},
      {"a tile held down", press(PointerPhase::Down), 2},
      {"the tile released", press(PointerPhase::Up), 2},
      {"clips on two tiles, half-way",
       [](ChangingScene& s, Engine&) {
         s.cells[7]->GetComponent<Animation>()->Play("Pop");
         s.cells[20]->GetComponent<Animation>()->Play("Pop");
       },
       7},
      {"the clips to their end", [](ChangingScene&, Engine&) {}, 12},
      {"a scroll by a fraction of a pixel and more",
       [](ChangingScene& s, Engine&) { s.scroll->ScrollBy(57.37f); }, 3},
      {"a window opening, half-way",
       [](ChangingScene& s, Engine&) {
         s.window->SetActive(true);
         s.window->GetComponent<Animation>()->Play("Open");
       },
       8},
      {"the window open", [](ChangingScene&, Engine&) {}, 15},
      {"a text changed",
       [](ChangingScene& s, Engine&) { s.title->GetComponent<Text>()->text = "Brivolan · Ёж"; }, 1},
      {"the window hidden", [](ChangingScene& s, Engine&) { s.window->SetActive(false); }, 1},
      {"the button hidden", [](ChangingScene& s, Engine&) { s.button->SetActive(false); }, 1},
      {"the photo zooming, half-way",
       [](ChangingScene& s, Engine&) { s.photo->GetComponent<Animation>()->Play("Zoom"); }, 12},
      {"the photo zoomed", [](ChangingScene&, Engine&) {}, 20},
      {"the photo at rest", [](ChangingScene&, Engine&) {}, 2},
  };

  std::vector<std::string> files[2];
  std::vector<double> shares;
  for (int whole = 0; whole < 2; ++whole) {
    ChangingScene scene;
    DemoRun run(
        true, [&scene](Scene& s) { scene.Build(s); }, whole == 1);
    ASSERT_TRUE(run.ok());
    run.Draw();  // the first frame is always whole
    int n = 0;
    for (const Change& c : changes) {
      c.step(scene, run.engine());
      double share = 0;
      for (int f = 0; f < c.frames; ++f) {
        run.engine().Frame(1.0 / 60);
        run.Draw();
        share = std::max(share, run.backend().paintStats().repaintedShare);
      }
      if (!whole) shares.push_back(share);
      const std::string file =
          content_.File((whole ? "whole" : "part") + std::to_string(n++) + ".png");
      ASSERT_TRUE(run.backend().SavePNG(file));
      files[whole].push_back(file);
    }
  }
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(changes[i].what);
    Picture part(files[0][i]), whole(files[1][i]);
    ASSERT_TRUE(part.ok() && whole.ok());
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (!(part.At(x, y) == whole.At(x, y)) && differing++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
  }
  // The partial run did repaint in part: nothing when nothing changed, a small part for a tile.
  EXPECT_EQ(shares[0], 0);
  EXPECT_GT(shares[1], 0);
  EXPECT_LT(shares[1], 0.05);
  EXPECT_LT(shares[3], 0.2);
}

// The engine's own demo scene, as the program shows it with --demo: the title's text is drawn
// inside its rect, and a tapped tile turns to the accent colour while its neighbour stays.
TEST_F(SdlRenderCheck, TheDemoSceneShowsItsTitleAndATappedTile) {
  DemoRun run(true, scenes::BuildDemoScene);
  ASSERT_TRUE(run.ok());
  GameObject* root = run.engine().activeScene()->root();
  GameObject* title = root->Find("Title");
  GameObject* tile = root->Find("Scroll/Grid/Tile8");
  GameObject* neighbour = root->Find("Scroll/Grid/Tile9");
  ASSERT_TRUE(title && tile && neighbour);
  const std::string before = content_.File("demo-before.png"),
                    after = content_.File("demo-after.png");
  ASSERT_TRUE(run.Shot(before));
  run.Pointer(PointerPhase::Down, tile->worldRect.Center());
  run.Pointer(PointerPhase::Up, tile->worldRect.Center());
  run.engine().Advance(0.5);  // the press animation is over
  ASSERT_TRUE(run.Shot(after));

  Picture a(before), b(after);
  ASSERT_TRUE(a.ok() && b.ok());
  const Picture::Ink ink = a.InkIn(title->worldRect, ToRgb(theme::kBackground));
  EXPECT_GT(ink.count, 500);
  EXPECT_GE(ink.x0, static_cast<int>(title->worldRect.x));
  EXPECT_LE(ink.x1, static_cast<int>(title->worldRect.x + title->worldRect.w));
  const Rect t = tile->worldRect;
  const Vec2 probe{t.x + 14, t.y + t.h / 2};  // inside the tile, clear of its letter
  const Rect n = neighbour->worldRect;
  const Vec2 neighbourProbe{n.x + 14, n.y + n.h / 2};
  EXPECT_TRUE(Near(a.At(probe), ToRgb(theme::kPanel))) << a.At(probe);
  EXPECT_TRUE(Near(b.At(probe), ToRgb(theme::kAccent))) << b.At(probe);
  EXPECT_EQ(a.At(neighbourProbe), b.At(neighbourProbe));
}

TEST_F(SdlRenderCheck, TogglingShowsAndHidesTheCheckMark) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const Vec2 mark = run.scene().check->worldRect.Center();
  const std::string on = content_.File("on.png"), off = content_.File("off.png");
  ASSERT_TRUE(run.Shot(on));
  run.Pointer(PointerPhase::Down, mark);
  run.Pointer(PointerPhase::Up, mark);
  ASSERT_TRUE(run.Shot(off));
  Picture a(on), b(off);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_TRUE(Near(a.At(mark), ToRgb(theme::kPositive)));
  EXPECT_TRUE(Near(b.At(mark), ToRgb(theme::kPanelSoft)));
}

TEST_F(SdlRenderCheck, TheSameRunGivesTheSameBytes) {
  std::vector<std::vector<char>> shots;
  for (int i = 0; i < 2; ++i) {
    DemoRun run;
    ASSERT_TRUE(run.ok());
    const Vec2 at = run.scene().tile->worldRect.Center();
    run.Pointer(PointerPhase::Down, at);
    run.Pointer(PointerPhase::Up, at);
    const std::string file = content_.File("same" + std::to_string(i) + ".png");
    ASSERT_TRUE(run.Shot(file));
    shots.push_back(FileBytes(file));
  }
  ASSERT_GT(shots[0].size(), 1000u);
  EXPECT_TRUE(shots[0] == shots[1]);
}

TEST_F(SdlRenderCheck, NestedClipsDrawOnlyInTheirIntersection) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  Canvas& canvas = run.backend().canvas();
  canvas.Clear(Color::Black());
  canvas.PushClip({100, 100, 400, 400});
  canvas.PushClip({300, 300, 400, 400});
  canvas.FillRect({0, 0, 1080, 1920}, Color::White(), 0);
  canvas.PopClip();
  canvas.FillRect({0, 600, 1080, 100}, Color::Hex(0xff0000), 0);  // only the outer clip holds
  canvas.PopClip();
  canvas.FillRect({0, 1000, 50, 50}, Color::Hex(0x00ff00), 0);  // no clip any more
  run.backend().Present();
  const std::string file = content_.File("clip.png");
  ASSERT_TRUE(run.backend().SavePNG(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  const Rgb white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0};
  EXPECT_EQ(pic.At(300, 300), white);
  EXPECT_EQ(pic.At(499, 499), white);
  EXPECT_EQ(pic.At(299, 400), black);
  EXPECT_EQ(pic.At(500, 400), black);
  EXPECT_EQ(pic.At(150, 150), black);
  EXPECT_EQ(pic.At(650, 650), black);
  EXPECT_EQ(pic.At(100, 650), black);  // the red band lies outside the outer clip
  EXPECT_EQ(pic.At(20, 1020), green);
  EXPECT_NE(pic.At(100, 650), red);
}

TEST_F(SdlRenderCheck, TranslucentRoundedShapesShowNoSeams) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  Canvas& canvas = run.backend().canvas();
  canvas.Clear(Color::Black());
  canvas.FillRect({100.3f, 100.6f, 600.4f, 300.2f}, Color{1, 1, 1, 0.5f}, 60);
  canvas.StrokeRect({100, 600, 600, 300}, Color{1, 1, 1, 0.5f}, 40, 6);
  run.backend().Present();
  const std::string file = content_.File("seams.png");
  ASSERT_TRUE(run.backend().SavePNG(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  // Every pixel of the fill's body has the same half-white: no piece is drawn twice.
  const Rgb half = pic.At(400, 250);
  EXPECT_TRUE(Near(half, {128, 128, 128}, 1)) << half;
  for (int y = 102; y < 400; y += 3)
    for (int x = 162; x < 640; x += 7) ASSERT_EQ(pic.At(x, y), half) << x << "," << y;
  for (int y = 162; y < 340; y += 5) ASSERT_EQ(pic.At(101, y), half) << y;
  // The outline: its straight sides in the same half-white, its inside untouched.
  for (int x = 150; x < 650; x += 10) ASSERT_EQ(pic.At(x, 602), half) << x;
  for (int y = 650; y < 850; y += 10) ASSERT_EQ(pic.At(697, y), half) << y;
  EXPECT_EQ(pic.At(400, 750), (Rgb{0, 0, 0}));
  EXPECT_EQ(pic.At(108, 750), (Rgb{0, 0, 0}));
}

// Outlines fill by the non-zero rule: a ring's hole stays empty, overlapping pieces of one
// path join without a double-drawn seam, and the edge of a shape is smoothed.
TEST_F(SdlRenderCheck, OutlinesFillInsideTheirEdgesAndLeaveTheirHoles) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  Canvas& canvas = run.backend().canvas();
  canvas.Clear(Color::Black());
  const Path ring = Path().Ring({0.5f, 0.5f}, 0.3f, 0.2f);
  canvas.FillPath(PlaceInBox(ring, {100, 100, 400, 400}), Color::White());
  // Two overlapping lines, half white: where they cross they are still half white.
  const Path cross =
      Path().Line({0.1f, 0.5f}, {0.9f, 0.5f}, 0.1f).Line({0.5f, 0.1f}, {0.5f, 0.9f}, 0.1f);
  canvas.FillPath(PlaceInBox(cross, {100, 700, 400, 400}), Color{1, 1, 1, 0.5f});
  run.backend().Present();
  const std::string file = content_.File("paths.png");
  ASSERT_TRUE(run.backend().SavePNG(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  EXPECT_EQ(pic.At(300, 300), black);  // the hole
  // The band runs from 80 to 160 pixels from the centre (300, 300).
  EXPECT_EQ(pic.At(300, 180), white);  // at the top
  EXPECT_EQ(pic.At(180, 300), white);  // at the left
  EXPECT_EQ(pic.At(300, 130), black);  // beyond the band
  EXPECT_EQ(pic.At(105, 105), black);  // outside the ring, in its box's corner
  const Rgb half = pic.At(200, 900);
  EXPECT_TRUE(Near(half, {128, 128, 128}, 1)) << half;
  EXPECT_EQ(pic.At(300, 900), half);  // the crossing
  EXPECT_EQ(pic.At(300, 800), half);
  EXPECT_EQ(pic.At(200, 800), black);
  // Smoothed: across the ring's outer edge on the diagonal some pixel is neither black nor white.
  bool between = false;
  for (int d = 105; d < 122; ++d) {  // the edge is 160 / sqrt(2) = 113 from the centre
    const Rgb p = pic.At(300 - d, 300 - d);
    between = between || (p != white && p != black);
  }
  EXPECT_TRUE(between);
}

// A rounded clip keeps its content inside its corners' curves; outside them the pixels drawn
// before the clip stay as they were.
TEST_F(SdlRenderCheck, ARoundedClipCutsItsContentAlongTheCurve) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  Canvas& canvas = run.backend().canvas();
  canvas.Clear(Color::Black());
  canvas.FillRect({0, 0, 1080, 1920}, Color::Hex(0x0000ff), 0);
  canvas.PushRoundedClip({100, 100, 600, 400}, 100);
  canvas.FillRect({0, 0, 1080, 1920}, Color::White(), 0);
  canvas.PopClip();
  canvas.FillRect({0, 1000, 50, 50}, Color::Hex(0x00ff00), 0);  // no clip any more
  run.backend().Present();
  const std::string file = content_.File("rounded-clip.png");
  ASSERT_TRUE(run.backend().SavePNG(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  const Rgb white{255, 255, 255}, blue{0, 0, 255};
  EXPECT_EQ(pic.At(110, 110), blue);   // outside the top-left curve, inside the rect
  EXPECT_EQ(pic.At(690, 110), blue);   // top right
  EXPECT_EQ(pic.At(110, 490), blue);   // bottom left
  EXPECT_EQ(pic.At(690, 490), blue);   // bottom right
  EXPECT_EQ(pic.At(200, 200), white);  // inside the curve
  EXPECT_EQ(pic.At(400, 102), white);  // the straight top edge is not cut
  EXPECT_EQ(pic.At(102, 300), white);
  EXPECT_EQ(pic.At(400, 300), white);
  EXPECT_EQ(pic.At(50, 300), blue);  // outside the rect
  EXPECT_EQ(pic.At(20, 1020), (Rgb{0, 255, 0}));
}

// The board shows its photo whole: a tall photo, green at its top and red at its bottom, has
// both ends in the frame, with the frame's spare room filled by the photo, dimmed.
TEST_F(SdlRenderCheck, TheBoardShowsItsWholePhoto) {
  const fs::path level = fs::path(content_.File("level_1"));
  fs::create_directories(level / "image");
  fs::create_directories(level / "text");
  std::ofstream(level / "text" / "en_6.txt") << "CAT,DOG,SUN";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 900, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      row[x] = y < 150 ? 0xff20c040u : y >= 750 ? 0xffd02020u : 0xff3050d0u;
  }
  ASSERT_EQ(IMG_SavePNG(s, (level / "image" / "1_h.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  const std::string data = content_.File("data");
  fs::create_directories(data);
  Application::SetPersistentDataPath(data);
  scenes::SetStartSelection(1, 0, 0);
  SaveRecord record;
  record.language = 0;
  record.Save();
  DemoRun run(true, scenes::BuildBoardScene);
  ASSERT_TRUE(run.ok());
  run.engine().Advance(1.0);
  const std::string file = content_.File("whole-photo.png");
  ASSERT_TRUE(run.Shot(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  // The photo frame, wherever the board's layout puts it: a tall photo fills its height, centred.
  const platform::GameObject* frame = platform::FindObject("OneImage");
  ASSERT_NE(frame, nullptr);
  const platform::Rect r = frame->worldRect;
  ASSERT_GT(r.h, 200);
  const int cx = static_cast<int>(r.x + r.w / 2), top = static_cast<int>(r.y);
  const int bottom = static_cast<int>(r.y + r.h);
  auto count = [&](int y0, int y1, Rgb colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = cx - 40; x < cx + 40; ++x) n += Near(pic.At(x, y), colour, 40) ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(top + 8, top + 28, {0x20, 0xc0, 0x40}), 1400);        // the top of the photo
  EXPECT_GT(count(bottom - 28, bottom - 8, {0xd0, 0x20, 0x20}), 1400);  // its bottom
  // Beside it, the dimmed fill: darker than the photo, and not the panel's plain colour.
  const Rgb beside = pic.At(static_cast<int>(r.x) + 60, top + static_cast<int>(r.h / 2));
  EXPECT_LT(beside.r + beside.g + beside.b, 0x30 + 0x50 + 0xd0) << beside;
}

TEST_F(SdlRenderCheck, SavingWithoutAFrameOrToABadPathFailsWithALogLine) {
  DemoRun run;
  ASSERT_TRUE(run.ok());
  LogCapture log;
  EXPECT_FALSE(run.backend().SavePNG(content_.File("early.png")));
  EXPECT_TRUE(log.Contains("no frame"));
  run.Draw();
  EXPECT_FALSE(run.backend().SavePNG(content_.File("no/such/folder/shot.png")));
  EXPECT_TRUE(log.Contains("cannot save"));
}

TEST_F(SdlRenderCheck, ADamagedPictureIsReportedAndDrawingGoesOn) {
  {
    std::ofstream bad(content_.File("level_0/image/bad.png"), std::ios::binary);
    bad << "\x89PNG\r\n\x1a\n this is not a picture";
  }
  DemoRun run;
  ASSERT_TRUE(run.ok());
  LogCapture log;
  EXPECT_EQ(Resources::LoadSprite("level_0/image/bad"), nullptr);
  EXPECT_TRUE(log.Contains("cannot decode image"));
  // Drawing goes on.
  ASSERT_TRUE(run.Shot(content_.File("after_bad.png")));
}

TEST_F(SdlRenderCheck, JpegAndPngSpritesKeepTheirPictureSize) {
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 321, 123, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xff20a040u);
    ASSERT_EQ(IMG_SaveJPG(s, content_.File("level_0/image/green.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
  }
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const struct {
    const char* path;
    int width, height;
  } cases[] = {{"level_0/image/green", 321, 123}, {"level_0/image/photo", 400, 300}};
  for (const auto& c : cases) {
    auto sprite = Resources::LoadSprite(c.path);
    ASSERT_NE(sprite, nullptr) << c.path;
    EXPECT_EQ(sprite->width, c.width) << c.path;
    EXPECT_EQ(sprite->height, c.height) << c.path;
    EXPECT_NE(sprite->native, nullptr) << c.path;
  }
}

// A picture is decoded only when its header gives a size of at most 4096 a side: a decoder
// allocates what the header claims, so the shipped 93 KB photo made to claim 30000 x 30000
// would take gigabytes. Pictures just past the limit, cheap to decode, are refused all the same.
TEST_F(SdlRenderCheck, PicturesLargerThanAPhotoAreRefusedBeforeDecoding) {
  auto blank = [this](const std::string& name, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xff2040a0u);
    ASSERT_EQ(IMG_SavePNG(s, content_.File("level_0/image/" + name + ".png").c_str()), 0);
    SDL_FreeSurface(s);
  };
  blank("at_the_limit", 4096, 8);
  blank("one_wider", 4097, 8);
  blank("one_taller", 8, 4097);
  imagefixture::Save(
      content_.File("level_0/image/claims_30000.jpg"),
      imagefixture::JpegClaiming(
          imagefixture::Load(std::string(BRIVOLAN_SOURCE_DIR) + "/content/level_0/image/1_h.jpg"),
          30000, 30000));
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const struct {
    const char* name;
    const char* refusal;  // null: decoded
  } cases[] = {{"at_the_limit", nullptr},
               {"one_wider", "4097x8 is larger than 4096x4096"},
               {"one_taller", "8x4097 is larger than 4096x4096"},
               {"claims_30000", "30000x30000 is larger than 4096x4096"}};
  for (const auto& c : cases) {
    LogCapture log;
    auto sprite = Resources::LoadSprite(std::string("level_0/image/") + c.name);
    if (!c.refusal) {
      ASSERT_NE(sprite, nullptr) << c.name << ": " << log.Text();
      EXPECT_EQ(sprite->width, 4096);
      EXPECT_EQ(sprite->height, 8);
      continue;
    }
    EXPECT_EQ(sprite, nullptr) << c.name;
    EXPECT_TRUE(log.Contains(std::string("cannot decode image '") +
                             content_.File("level_0/image/") + c.name))
        << log.Text();
    EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
  }
  ASSERT_TRUE(run.Shot(content_.File("after_refusals.png")));
}

TEST_F(SdlRenderCheck, HeadlessSoundIsSilentAndSaysSoOnce) {
  {
    fs::create_directories(content_.File("sounds"));
    std::ofstream clip(content_.File("sounds/click.wav"), std::ios::binary);
    clip << "RIFF";
  }
  DemoRun run;
  ASSERT_TRUE(run.ok());
  ASSERT_NE(AudioDevice::current(), nullptr);
  LogCapture log;
  GameObject holder("Speaker");
  auto* source = holder.AddComponent<AudioSource>();
  source->clip = "sounds/click";
  source->Play();
  source->Play();
  source->Stop();
  EXPECT_EQ(log.Count("sound is off"), 1);
  EXPECT_FALSE(log.Contains("cannot"));
}

class SdlMissingFontCheck : public ::testing::Test {
 protected:
  ContentFolder content_{"missing_font", /*withAllFonts=*/false};
};

TEST_F(SdlMissingFontCheck, AMissingFontFallsBackToAnotherShippedOne) {
  LogCapture log;
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const std::string file = content_.File("fallback.png");
  ASSERT_TRUE(run.Shot(file));
  EXPECT_TRUE(log.Contains("andika/Andika-Regular.ttf"));
  EXPECT_EQ(log.Count("is missing"), 2);  // the regular and the bold file, once each
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  const auto letter = pic.InkIn(run.scene().tile->worldRect, ToRgb(theme::kPanel));
  EXPECT_GT(letter.count, 500) << "the tile's letter is drawn with a fallback font";
}

// A folder where a font file should be is read as no font, not as a reason to stop.
TEST_F(SdlMissingFontCheck, AFontThatIsAFolderFallsBackLikeAMissingOne) {
  fs::create_directories(content_.File("fonts/andika/Andika-Regular.ttf"));
  fs::create_directories(content_.File("fonts/andika/Andika-Bold.ttf"));
  LogCapture log;
  DemoRun run;
  ASSERT_TRUE(run.ok());
  const std::string file = content_.File("folders.png");
  ASSERT_TRUE(run.Shot(file));
  EXPECT_EQ(log.Count("is missing or unreadable"), 2);
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  const auto letter = pic.InkIn(run.scene().tile->worldRect, ToRgb(theme::kPanel));
  EXPECT_GT(letter.count, 500) << "the tile's letter is drawn with a fallback font";
}

// Needs a display (run under xvfb-run to include it); skipped without one.
TEST(SdlWindow, AWideWindowWidensTheScreenAndClicksStillReachTheTile) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  ContentFolder content("window");
  auto backend = CreateSdlBackend();
  BackendOptions options;
  options.windowWidth = 960;  // landscape: the screen widens, the scene keeps to its column
  options.windowHeight = 540;
  if (!backend->Init(options)) GTEST_SKIP() << "no window can be opened here";
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);

  Engine engine;
  EventSystem events(engine);
  DemoScene scene;
  engine.RegisterScene(0, [&](Scene& s) { scene.Build(s); });
  engine.LoadSceneImmediately(0);
  engine.Frame(1.0 / 60);
  Painter painter(backend->canvas());
  painter.Paint(engine, theme::kBackground);
  backend->Present();

  // The screen takes the window's shape: as high as the reference, wider, with no bars.
  EXPECT_NEAR(Screen::width() / Screen::height(), static_cast<float>(ww) / wh, 0.01f);
  EXPECT_EQ(Screen::height(), kReferenceHeight);
  EXPECT_NEAR(scene.tile->worldRect.Center().x - Screen::column().x, kReferenceWidth / 2,
              kReferenceWidth / 2);
  const float k = std::min(ww / Screen::width(), wh / Screen::height());
  const float barX = (ww - std::round(Screen::width() * k)) / 2,
              barY = (wh - std::round(Screen::height() * k)) / 2;
  const Vec2 c = scene.tile->worldRect.Center();
  const int x = static_cast<int>(std::lround(barX + c.x * k)),
            y = static_cast<int>(std::lround(barY + c.y * k));
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(backend->PumpEvents(engine, 0.05));
    engine.Frame(1.0 / 60);
  }
  EXPECT_EQ(scene.tile->GetComponent<Image>()->color, theme::kPositive);

  painter.Paint(engine, theme::kBackground);
  backend->Present();
  const std::string file = content.File("window.png");
  ASSERT_TRUE(backend->SavePNG(file));
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  // Pictures are of the whole screen at reference pixels.
  EXPECT_EQ(pic.width(), static_cast<int>(Screen::width()));
  EXPECT_EQ(pic.height(), 1920);
  const Rect t = scene.tile->worldRect;
  EXPECT_TRUE(Near(pic.At({t.x + 20, t.Center().y}), ToRgb(theme::kPositive)));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(backend->PumpEvents(engine, 0));
  Screen::SetSize({kReferenceWidth, kReferenceHeight});
}

TEST(SdlStartUp, InitAndFirstFrameHeadless) {
  ContentFolder content("startup");
  const auto start = std::chrono::steady_clock::now();
  auto backend = CreateSdlBackend();
  BackendOptions options;
  options.headless = true;
  ASSERT_TRUE(backend->Init(options));
  Engine engine;
  EventSystem events(engine);
  DemoScene scene;
  engine.RegisterScene(0, [&](Scene& s) { scene.Build(s); });
  engine.LoadSceneImmediately(0);
  engine.Frame(1.0 / 60);
  Painter painter(backend->canvas());
  painter.Paint(engine, theme::kBackground);
  backend->Present();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Reported, not judged: timing belongs to the benchmarks.
  std::printf("Init + first frame (headless): %.1f ms\n", ms);
  ::testing::Test::RecordProperty("init_first_frame_ms", std::to_string(ms));
  EXPECT_TRUE(backend->SavePNG(content.File("first.png")));
}

}  // namespace

// --- The cheap ways of drawing the same pixels ---

namespace {
// Draws into a headless surface of the given size and compares what two ways of drawing give.
class SizedRun {
 public:
  SizedRun(int width, int height, Engine::SceneBuilder build = nullptr) {
    backend_ = CreateSdlBackend();
    BackendOptions options;
    options.headless = true;
    options.headlessWidth = width;
    options.headlessHeight = height;
    ok_ = backend_->Init(options);
    if (build)
      engine_.RegisterScene(0, std::move(build));
    else
      engine_.RegisterScene(0, [](Scene&) {});
    engine_.LoadSceneImmediately(0);
    engine_.Frame(1.0 / 60);
    engine_.Layout();
  }
  bool ok() const { return ok_; }
  Backend& backend() { return *backend_; }
  Canvas& canvas() { return backend_->canvas(); }
  void Paint() {
    Painter painter(backend_->canvas());
    painter.Paint(engine_, Color::Black());
    backend_->Present();
  }
  std::string Save(const std::string& file) {
    EXPECT_TRUE(backend_->SavePNG(file));
    return file;
  }

 private:
  std::unique_ptr<Backend> backend_;
  Engine engine_;
  bool ok_ = false;
};

// The pixels that differ between two pictures of the same size, and by how much at most.
struct Difference {
  int count = 0, largest = 0;
};
Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (most == 0) continue;
      ++d.count;
      d.largest = std::max(d.largest, most);
    }
  return d;
}

// Stripes under everything, so that a shadow or a fill left out or drawn twice shows.
void Stripes(Canvas& canvas) {
  for (int i = 0; i < 24; ++i)
    canvas.FillRect({0, i * 80.f, 1080, 40}, Color{0.2f + 0.03f * i, 0.5f, 0.7f, 1}, 0);
}
}  // namespace

// A shadow under an opaque panel is drawn only where it can show (its corners and the strip
// below); the picture is the same as with the whole shadow drawn under the panel, at screen
// sizes that round the panel's edges differently.
TEST_F(SdlRenderCheck, ShadowsUnderOpaquePanelsLookAsIfDrawnWhole) {
  struct Panel {
    Rect rect;
    float radius, drop;
    Color colour;
  };
  const std::vector<Panel> panels = {
      {{40.3f, 60.7f, 312, 420}, 36, 10, Color::Hex(0xb85832)},
      {{400, 80, 500, 300}, 60, 6, Color::Hex(0x6a4ee0)},
      {{60.5f, 600.25f, 164, 164}, 20, 8, Color::Hex(0xf2efe6)},
      {{300, 620, 700, 130}, 65, 8, Color::Hex(0x168279)},  // as round as it is high
      {{100, 900, 880, 600}, 0, 12, Color::Hex(0x3272d1)},  // square corners
      {{120, 1600, 90, 60}, 12, 30, Color::Hex(0xffffff)},  // too small to cut
  };
  const auto scene = [&panels](Scene& s) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
      GameObject* o = s.CreateObject("Panel" + std::to_string(i));
      o->rect.Place({0, 0}, {panels[i].rect.x, panels[i].rect.y},
                    {panels[i].rect.w, panels[i].rect.h}, {0, 0});
      theme::Fill(*o, panels[i].colour, panels[i].radius, panels[i].drop);
    }
  };
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{1080, 1920}, {360, 640}, {1170, 2532}, {777, 1381}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::string tag = std::to_string(w);
    std::string drawn, whole;
    std::vector<Rect> placed;
    // The painter's frame: stripes and panels as objects.
    {
      SizedRun run(w, h, [&](Scene& s) {
        for (int i = 0; i < 24; ++i) {
          GameObject* o = s.CreateObject("Stripe" + std::to_string(i));
          o->rect.Place({0, 0}, {0, i * 80.f}, {1080, 40}, {0, 0});
          theme::Fill(*o, Color{0.2f + 0.03f * i, 0.5f, 0.7f, 1}, 0);
        }
        scene(s);
      });
      ASSERT_TRUE(run.ok());
      run.Paint();
      drawn = run.Save(content_.File("painted-" + tag + ".png"));
      // Where the layout put them on this screen, for drawing them by hand.
      for (std::size_t i = 0; i < panels.size(); ++i) {
        GameObject* o = FindObject("Panel" + std::to_string(i));
        ASSERT_NE(o, nullptr);
        placed.push_back(o->worldRect);
      }
    }
    {
      SizedRun run(w, h);
      ASSERT_TRUE(run.ok());
      Canvas& canvas = run.canvas();
      canvas.Clear(Color::Black());
      Stripes(canvas);
      for (std::size_t i = 0; i < panels.size(); ++i) {
        const Panel& p = panels[i];
        const Rect& r = placed[i];
        canvas.FillRect({r.x, r.y + p.drop, r.w, r.h}, Color{0, 0, 0, 0.18f}, p.radius);
        canvas.FillRect(r, p.colour, p.radius);
      }
      run.backend().Present();
      whole = run.Save(content_.File("whole-" + tag + ".png"));
    }
    Picture a(drawn), b(whole);
    ASSERT_TRUE(a.ok() && b.ok());
    const Difference d = Compare(a, b);
    EXPECT_EQ(d.count, 0) << "largest difference " << d.largest;
  }
}

// A translucent fill laid exactly over a picture (a locked level's veil) is composed into the
// picture's texture once: one opaque copy a frame. It looks as the two drawn one over the
// other do, to the rounding of the blend (2 levels); only the cut corners' edge pixels may
// differ more.
TEST_F(SdlRenderCheck, AVeilOverAPictureLooksAsIfDrawnOverIt) {
  const Rect at{140.4f, 300.2f, 600, 450};
  const Color veil{0.06f, 0.08f, 0.15f, 0.55f};
  std::string files[2];
  int items[2] = {0, 0};
  for (int apart = 0; apart < 2; ++apart) {
    SizedRun run(1080, 1920);
    ASSERT_TRUE(run.ok());
    const auto sprite = Resources::LoadSprite("level_0/image/photo");
    ASSERT_TRUE(sprite && sprite->width > 0);
    const Rect src{0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    Canvas& canvas = run.canvas();
    canvas.Clear(Color::Black());
    Stripes(canvas);
    canvas.DrawImage(*sprite, src, at, Color::White(), 40);
    // A small fill elsewhere between the two keeps them apart.
    if (apart) canvas.FillRect({900, 1800, 20, 20}, Color{1, 1, 1, 0.5f}, 0);
    canvas.FillRect(at, veil, 40);
    run.backend().Present();
    items[apart] = run.backend().paintStats().items;
    files[apart] = run.Save(content_.File("veil" + std::to_string(apart) + ".png"));
  }
  // Folded: the picture and the stripes, without the veil's own item.
  EXPECT_EQ(items[0] + 2, items[1]);
  Picture folded(files[0]), apart(files[1]);
  ASSERT_TRUE(folded.ok() && apart.ok());
  // The veiled picture's middle, on the red and on the blue half.
  const Rgb red = apart.At(300, 500), blue = apart.At(600, 500);
  EXPECT_TRUE(Near(folded.At(300, 500), red, 2)) << folded.At(300, 500) << " " << red;
  EXPECT_TRUE(Near(folded.At(600, 500), blue, 2)) << folded.At(600, 500) << " " << blue;
  EXPECT_LT(red.r, 0xd0 * 0.5);  // veiled, not the bare picture
  // The little fill aside, everything matches but for a few edge pixels of the corners.
  Difference d;
  for (int y = 0; y < folded.height(); ++y)
    for (int x = 0; x < folded.width(); ++x) {
      if (x >= 890 && y >= 1790) continue;
      const Rgb p = folded.At(x, y), q = apart.At(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (most > 2) ++d.count;
      d.largest = std::max(d.largest, most);
    }
  EXPECT_LT(d.count, 4 * 2 * 40) << "largest " << d.largest;
  EXPECT_LE(d.largest, 40);
}

// A picture with see-through pixels inside it (a PNG with a hole) shows what lies under them,
// with and without a veil over it: only a wholly opaque picture is copied without blending.
TEST_F(SdlRenderCheck, SeeThroughPixelsInsideAPictureShowWhatIsBelow) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 200; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 200; ++x) {
      const bool hole = x >= 60 && x < 140 && y >= 60 && y < 140;
      row[x] = hole ? 0x00000000u : 0xff30d030u;
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, content_.File("level_0/image/hole.png").c_str()), 0);
  SDL_FreeSurface(s);
  SizedRun run(1080, 1920);
  ASSERT_TRUE(run.ok());
  const auto sprite = Resources::LoadSprite("level_0/image/hole");
  ASSERT_TRUE(sprite && sprite->width == 200);
  Canvas& canvas = run.canvas();
  canvas.Clear(Color::Hex(0xd03030));
  canvas.DrawImage(*sprite, {0, 0, 200, 200}, {100, 100, 200, 200}, Color::White(), 20);
  canvas.DrawImage(*sprite, {0, 0, 200, 200}, {500, 100, 200, 200}, Color::White(), 20);
  canvas.FillRect({500, 100, 200, 200}, Color{0, 0, 0, 0.5f}, 20);
  run.backend().Present();
  Picture pic(run.Save(content_.File("hole-drawn.png")));
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.At(200, 200), (Rgb{0xd0, 0x30, 0x30}));  // the hole: the red below
  EXPECT_EQ(pic.At(120, 200), (Rgb{0x30, 0xd0, 0x30}));  // the picture
  EXPECT_TRUE(Near(pic.At(600, 200), {0x68, 0x18, 0x18}, 1)) << pic.At(600, 200);  // veiled red
  EXPECT_TRUE(Near(pic.At(520, 200), {0x18, 0x68, 0x18}, 1)) << pic.At(520, 200);
}

// Texts and outlines are kept in their colour: the same word in two colours in one frame
// shows both.
TEST_F(SdlRenderCheck, TheSameTextInTwoColoursShowsBoth) {
  SizedRun run(1080, 1920);
  ASSERT_TRUE(run.ok());
  Canvas& canvas = run.canvas();
  canvas.Clear(Color::Black());
  canvas.DrawText("MMMM", {100, 100}, 120, FontFace::Title, true, Color::Hex(0xff2020));
  canvas.DrawText("MMMM", {100, 400}, 120, FontFace::Title, true, Color::Hex(0x20ff20));
  const std::vector<std::vector<Vec2>> square = {{{100, 700}, {300, 700}, {300, 900}, {100, 900}}};
  canvas.FillPath(square, Color::Hex(0x2020ff));
  canvas.FillPath({{{500, 700}, {700, 700}, {700, 900}, {500, 900}}}, Color::Hex(0xffff20));
  run.backend().Present();
  Picture pic(run.Save(content_.File("colours.png")));
  ASSERT_TRUE(pic.ok());
  const auto strongest = [&pic](const Rect& area) {
    Rgb best;
    for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y)
      for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
        const Rgb p = pic.At(x, y);
        if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
      }
    return best;
  };
  EXPECT_EQ(strongest({100, 100, 500, 160}), (Rgb{0xff, 0x20, 0x20}));
  EXPECT_EQ(strongest({100, 400, 500, 160}), (Rgb{0x20, 0xff, 0x20}));
  EXPECT_EQ(pic.At(200, 800), (Rgb{0x20, 0x20, 0xff}));
  EXPECT_EQ(pic.At(600, 800), (Rgb{0xff, 0xff, 0x20}));
}
