#pragma once
// The engine: scenes by build index, the frame, the clock, key and pointer input. One engine
// is current at a time (the game's own, or a test's); the static facades below use it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace platform {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
constexpr float kTallestReferenceHeight = 2560;

// The widest reference screen: a landscape window of 32:9.
constexpr float kWidestReferenceWidth = kReferenceHeight * 32 / 9;

// The reference screen the scenes are laid out on: 1080 wide and, by default, 1920 high. A
// screen taller than 9:16 (most phones) extends the height, and a wider one (tablets, desktop
// windows, landscape) the width, so that the scenes fill the screen instead of being
// letterboxed. The scenes keep to a column 1080 wide, centred; only what spans the whole
// screen (an object at the top of a scene that fills it: backgrounds, shades behind windows)
// takes the full width.
class Screen {
 public:
  static float width();
  static float height();
  // The centred column the scenes are laid out in.
  static Rect column();
  // Clamped to kReferenceHeight..kTallestReferenceHeight.
  static void SetHeight(float height);
  // Clamped to kReferenceWidth..kWidestReferenceWidth and
  // kReferenceHeight..kTallestReferenceHeight.
  static void SetSize(Vec2 size);
  // The height that fills a screen of that size at the reference width, within the bounds.
  static float HeightFor(double screenWidth, double screenHeight);
  // The reference size that fills a screen of that size: the reference width on screens of
  // 9:16 and taller, the reference height on wider ones, within the bounds.
  static Vec2 SizeFor(double screenWidth, double screenHeight);
};

class Scene {
 public:
  explicit Scene(int buildIndex);
  ~Scene();
  int buildIndex() const { return buildIndex_; }
  GameObject* root() const { return root_.get(); }
  // Creates an object at the top of the scene (under its root, which spans the screen).
  GameObject* CreateObject(std::string name);

 private:
  friend class Engine;
  int buildIndex_;
  std::unique_ptr<GameObject> root_;
};

enum class Key { Escape, Enter, Space, Backspace };

enum class PointerPhase { Down, Move, Up, Cancel };
struct PointerEvent {
  PointerPhase phase;
  Vec2 position;  // reference pixels
  int pointerId = 0;
};

// Receives pointer events and wheel turns; the UI's event system registers itself here.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointer(const PointerEvent& event) = 0;
  virtual void OnWheel(Vec2 position, float dy) = 0;
  // True while a press or drag is in progress, or inertia is running.
  virtual bool busy() const = 0;
};

// Something that needs frames while it works (animations, an overlay's countdown, a service
// waiting to deliver a callback). The loop asks it each frame.
class FrameClient {
 public:
  virtual ~FrameClient() = default;
  virtual bool wantsFrame() const = 0;
  // The game time at which it next needs a frame, if it waits for one.
  virtual std::optional<double> nextDeadline() const { return std::nullopt; }
  virtual void Tick() {}
  // Offered every key before the scene sees it; true keeps it from the scene (an overlay on top
  // of everything answers the back key itself, as a system dialog does).
  virtual bool ConsumeKey(Key /*key*/) { return false; }
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine* current();

  // --- scenes ---
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(int buildIndex, SceneBuilder builder);
  // Requests a load; it happens at the end of the current frame (or at the next frame when
  // asked between frames). An index that is not registered changes nothing.
  void LoadScene(int buildIndex);
  // Loads now, outside a frame (for start-up and tests).
  void LoadSceneImmediately(int buildIndex);
  int activeSceneIndex() const;
  Scene* activeScene() const { return scene_.get(); }
  GameObject* persistentRoot() const { return persistent_.get(); }
  bool loadPending() const { return pendingLoad_.has_value(); }

  // --- frames ---
  // Runs one frame that advances game time by `dt` seconds: the sweep of what was destroyed
  // since the last frame, pending starts, input, updates, routines, frame clients, the sweep
  // of destroyed objects, then a requested scene load.
  void Frame(double dt);
  // Runs frames of 1/60 s until `seconds` of game time have passed, or, with `stop`, until it
  // returns true before a frame.
  void Advance(double seconds, double frameTime = 1.0 / 60.0,
               const std::function<bool()>& stop = {});
  // Whether something needs a frame now: input, a pending load or start, a busy pointer, a
  // frame client at work, or a routine that is due.
  bool needsFrame() const;
  // The earliest game time at which a waiting routine or client needs a frame.
  std::optional<double> nextDeadline() const;
  bool inFrame() const { return inFrame_; }
  std::int64_t frameCount() const { return frameCount_; }
  std::int64_t framesRun() const { return frameCount_; }
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  // Set whenever a frame changed something; the renderer clears it after drawing.
  bool dirty = true;

  // --- input ---
  void PushKey(Key key);
  void PushPointer(const PointerEvent& event);
  void PushWheel(Vec2 position, float dy);
  bool GetKeyDown(Key key) const;
  void SetPointerHandler(PointerHandler* handler) { pointerHandler_ = handler; }
  PointerHandler* pointerHandler() const { return pointerHandler_; }

  void AddFrameClient(FrameClient* client);
  void RemoveFrameClient(FrameClient* client);

  // Runs the layout pass over the scene and the kept objects for a screen of the reference
  // size (the backends scale it).
  void Layout();
  // Every active object in drawing order (scene first, then kept objects), depth first.
  void ForEachActive(const std::function<void(GameObject&)>& visit) const;

  // Called by the object tree.
  void MarkForDestroy(Object* object);
  void RegisterObject(GameObject* object);

 private:
  void StartPending();
  void RunUpdates();
  void RunRoutines();
  void Sweep();
  void SweepMarked(GameObject& object);
  void DoLoad(int buildIndex);
  void CollectComponents(GameObject& object, std::vector<Component*>& out) const;

  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<GameObject> persistent_;
  std::optional<int> pendingLoad_;
  bool inFrame_ = false;
  bool hasPendingDestroy_ = false;
  std::int64_t frameCount_ = 0;
  double time_ = 0;
  double deltaTime_ = 0;

  struct InputEvent {
    enum Kind { KeyDown, Pointer, Wheel } kind;
    Key key{};
    PointerEvent pointer{};
    Vec2 wheelAt{};
    float wheel = 0;
  };
  std::vector<InputEvent> queued_;
  std::vector<Key> keysThisFrame_;
  PointerHandler* pointerHandler_ = nullptr;
  std::vector<FrameClient*> clients_;
  Engine* previous_ = nullptr;
};

// Facades over the current engine, named as game code expects them.
class SceneManager {
 public:
  static void LoadScene(int buildIndex);
  static int GetActiveSceneIndex();
};

class Time {
 public:
  static double time();
  static double deltaTime();
  static std::int64_t frameCount();
};

class Input {
 public:
  // True during the frame after the key went down.
  static bool GetKeyDown(Key key);
};

}  // namespace platform
