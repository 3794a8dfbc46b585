/*
 * Keeps two object trees, the current scene and a persistent one that outlives scene changes, and
 * moves them on one frame at a time: starts, queued input, updates, routines, then client ticks.
 * Destruction and the loads asked for with LoadScene wait for set points in the frame, because the
 * code asking may belong to what would go. Layout turns anchors into rects on a screen whose size
 * is kept here, and the Time, Input and SceneManager calls reach whichever engine is current.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace platform {
namespace {
Engine* g_current = nullptr;

struct Affine {
  float scale = 1;
  float tx = 0;
  float ty = 0;
  Vec2 Apply(Vec2 p) const { return {p.x * scale + tx, p.y * scale + ty}; }
  Rect Apply(const Rect& r) const {
    return {r.x * scale + tx, r.y * scale + ty, r.w * scale, r.h * scale};
  }
  // This transform after a scaling by `s` about the point `c`.
  Affine ScaledAbout(Vec2 c, float s) const {
    // Expands scale * (c + (p - c) * s) + t. With scale 1, no move, c.x 100 and s 0.5, tx is 50:
    // 100 stays at 100 and 80 goes to 90.
    return {scale * s, scale * c.x * (1 - s) + tx, scale * c.y * (1 - s) + ty};
  }
};

// Anchors are fractions of the parent's rect, with offsets added: in a parent 100 wide at 0,
// anchors 0.5 and 0.5 with offsets -10 and 10 give x 40 and width 20. Scales gather in the
// transform only, so localRect stays unscaled.
void LayoutNode(GameObject& o, const Rect& parentLocal, const Affine& parentT) {
  const RectTransform& rt = o.rect;
  Rect local;
  local.x = parentLocal.x + rt.anchorMin.x * parentLocal.w + rt.offsetMin.x + o.animOffset.x;
  local.y = parentLocal.y + rt.anchorMin.y * parentLocal.h + rt.offsetMin.y + o.animOffset.y;
  float x1 = parentLocal.x + rt.anchorMax.x * parentLocal.w + rt.offsetMax.x + o.animOffset.x;
  float y1 = parentLocal.y + rt.anchorMax.y * parentLocal.h + rt.offsetMax.y + o.animOffset.y;
  local.w = std::max(0.f, x1 - local.x);
  local.h = std::max(0.f, y1 - local.y);
  o.localRect = local;
  const float s = rt.scale.x * o.animScale;
  Affine t = s == 1 ? parentT : parentT.ScaledAbout(local.Center(), s);
  o.worldRect = t.Apply(local);
  o.worldScale = t.scale;
  // Runs before the children are placed, since they are laid out against o.localRect as it stands
  // afterwards.
  for (auto& c : o.components())
    if (!c->destroyingNow()) c->OnLayout(o);
  for (auto& child : o.children())
    if (child->activeSelf() && !child->destroyingNow()) LayoutNode(*child, o.localRect, t);
}

void VisitActive(GameObject& o, const std::function<void(GameObject&)>& visit) {
  if (!o.activeSelf() || o.destroyingNow()) return;
  visit(o);
  // Index loop: a visitor may add children at the end.
  for (size_t i = 0; i < o.children().size(); ++i) VisitActive(*o.children()[i], visit);
}

void CallOnDestroy(Component& component) {
  component.StopAllCoroutines();
  component.OnDestroy();
}

void CallOnDestroy(GameObject& o) {
  // Index loops: an OnDestroy may add children or components to what is going.
  for (size_t i = 0; i < o.children().size(); ++i) CallOnDestroy(*o.children()[i]);
  for (size_t i = 0; i < o.components().size(); ++i) CallOnDestroy(*o.components()[i]);
}
}  // namespace

Scene::Scene(int buildIndex) : buildIndex_(buildIndex), root_(std::make_unique<GameObject>("")) {
  root_->scene_ = this;
}
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
  return root_->CreateChild(std::move(name));
}

Engine::Engine() : persistent_(std::make_unique<GameObject>("")), previous_(g_current) {
  g_current = this;
}

// Both trees get their OnDestroy before either is freed, so the scene's can still reach persistent
// objects. Nested engines must go in reverse order of their making, as each puts back the one
// before it.
Engine::~Engine() {
  if (scene_) CallOnDestroy(*scene_->root());
  CallOnDestroy(*persistent_);
  scene_.reset();
  persistent_.reset();
  g_current = previous_;
}

Engine* Engine::current() {
  return g_current;
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
  builders_[buildIndex] = std::move(builder);
}

// Only notes the request, so a component may ask for the scene that replaces its own. Of several
// requests the last one counts.
void Engine::LoadScene(int buildIndex) {
  if (!builders_.count(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = buildIndex;
}

// Frees the current scene before returning, so nothing running on one of its components may call
// it.
void Engine::LoadSceneImmediately(int buildIndex) {
  if (!builders_.count(buildIndex)) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  DoLoad(buildIndex);
}

int Engine::activeSceneIndex() const {
  return scene_ ? scene_->buildIndex() : -1;
}

void Engine::DoLoad(int buildIndex) {
  // Cleared first, so that a load asked for by an OnDestroy or by the build itself is kept for the
  // next chance.
  pendingLoad_.reset();
  if (scene_) {
    CallOnDestroy(*scene_->root());
    scene_.reset();
  }
  Sweep();
  scene_ = std::make_unique<Scene>(buildIndex);
  // A key or press that began in the old scene must not act in the new one.
  keysThisFrame_.clear();
  if (pointerHandler_) pointerHandler_->OnPointer({PointerPhase::Cancel, {}, -1});
  builders_[buildIndex](*scene_);
  // What the build destroyed (a component that removed itself in its Awake, say) goes once
  // the whole build has run, so that no builder is left holding a freed component.
  Sweep();
  dirty = true;
}

void Engine::RegisterObject(GameObject*) {
  dirty = true;
}

void Engine::CollectComponents(GameObject& root, std::vector<Component*>& out) const {
  VisitActive(root, [&](GameObject& o) {
    for (auto& c : o.components())
      if (!c->destroyingNow()) out.push_back(c.get());
  });
}

// Inactive or disabled components stay unstarted until a later frame finds them enabled. Active
// ones left over after the last pass keep needsFrame true.
void Engine::StartPending() {
  // Components created by a Start get theirs in the same pass; the bound stops runaway
  // creation chains from hanging the frame.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<Component*> all;
    if (scene_) CollectComponents(*scene_->root(), all);
    CollectComponents(*persistent_, all);
    bool any = false;
    for (Component* c : all) {
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      any = true;
      c->Start();
    }
    if (!any) return;
  }
}

// Works on a list taken beforehand: components made by an update wait for the next frame, and each
// flag is read before its pointer is touched, as the component may be gone.
void Engine::RunUpdates() {
  std::vector<Component*> all;
  if (scene_) CollectComponents(*scene_->root(), all);
  CollectComponents(*persistent_, all);
  std::vector<std::shared_ptr<bool>> alive;
  alive.reserve(all.size());
  for (Component* c : all) alive.push_back(c->aliveFlag());
  for (size_t i = 0; i < all.size(); ++i) {
    if (!*alive[i]) continue;
    Component* c = all[i];
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    c->Update();
  }
}

void Engine::RunRoutines() {
  std::vector<Component*> all;
  if (scene_) CollectComponents(*scene_->root(), all);
  CollectComponents(*persistent_, all);
  for (Component* c : all) {
    if (c->routines_.empty() || c->destroyingNow()) continue;
    auto flag = c->aliveFlag();
    for (size_t i = 0; i < c->routines_.size() && *flag; ++i) {
      if (!c->owner_->activeInHierarchy()) break;
      // While this is set, a stop shows up in stopRequested_ and the list is cleared only once the
      // routine has returned here; clearing it earlier would destroy a routine still running.
      c->resuming_ = true;
      c->routines_[i].ResumeIfDue(time_, frameCount_);
      if (!*flag) break;
      c->resuming_ = false;
      if (c->stopRequested_) {
        c->stopRequested_ = false;
        c->routines_.clear();
        break;
      }
    }
    if (*flag) std::erase_if(c->routines_, [](const Routine& r) { return r.done(); });
  }
}

// Marks the whole subtree, so layout and visits pass over it at once; OnDestroy waits for the
// sweep.
void Engine::MarkForDestroy(Object* object) {
  object->destroying_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
      o.destroying_ = true;
      for (auto& c : o.components()) c->destroying_ = true;
      for (auto& child : o.children()) mark(*child);
    };
    mark(*go);
    go->StopRoutinesInSubtree();
  } else if (auto* comp = dynamic_cast<Component*>(object)) {
    comp->StopAllCoroutines();
  }
  // Never freed here: the caller, or the Awake that destroyed its own component, may still be
  // running on it. The next sweep removes it: at the end of the build or the frame, or before
  // the next frame when neither runs.
  hasPendingDestroy_ = true;
  dirty = true;
}

void Engine::SweepMarked(GameObject& object) {
  // Each OnDestroy may add, move or destroy others, so what goes is looked up again by pointer
  // before it is freed, and only after its OnDestroy has returned.
  auto& comps = object.components_;
  // Stops when an OnDestroy marks the object itself: the components left get theirs when its
  // parent removes it. The index stays after an erase, since the next component moves into its
  // place.
  for (size_t i = 0; i < comps.size() && !object.destroying_;) {
    Component* c = comps[i].get();
    if (!c->destroying_) {
      ++i;
      continue;
    }
    CallOnDestroy(*c);
    std::erase_if(comps, [c](const auto& owned) { return owned.get() == c; });
  }
  auto& kids = object.children_;
  for (size_t i = 0; i < kids.size();) {
    GameObject* child = kids[i].get();
    if (!child->destroying_) {
      SweepMarked(*child);
      ++i;
      continue;
    }
    CallOnDestroy(*child);
    // Goes through the child's present parent, as an OnDestroy may have moved it elsewhere.
    std::erase_if(child->parent_->children_,
                  [child](const auto& owned) { return owned.get() == child; });
  }
}

void Engine::Sweep() {
  // What an OnDestroy destroys goes in a further pass of the same sweep; the bound stops a
  // chain that never ends from hanging the frame (what is left goes at the next sweep).
  for (int pass = 0; pass < 16 && hasPendingDestroy_; ++pass) {
    // Cleared before the pass, so that a mark made by an OnDestroy sets it again and brings
    // another pass.
    hasPendingDestroy_ = false;
    if (scene_) SweepMarked(*scene_->root());
    SweepMarked(*persistent_);
  }
}

// Starts come before input and updates, so that those meet started components. Engines may nest:
// this one is current for the frame's length, then the outer one is put back.
void Engine::Frame(double dt) {
  Engine* outer = g_current;
  g_current = this;
  Sweep();  // what was destroyed between frames goes before this one
  if (pendingLoad_) DoLoad(*pendingLoad_);
  inFrame_ = true;
  ++frameCount_;
  deltaTime_ = dt;
  time_ += dt;
  keysThisFrame_.clear();
  StartPending();
  // Taken out whole, so events pushed by a handler wait for the next frame.
  auto events = std::move(queued_);
  queued_.clear();
  bool laidOut = false;
  for (auto& ev : events) {
    if (ev.kind == InputEvent::KeyDown) {
      bool consumed = false;
      // The first client to take a key keeps it from later clients and from GetKeyDown.
      for (size_t i = 0; i < clients_.size() && !consumed; ++i)
        consumed = clients_[i]->ConsumeKey(ev.key);
      if (!consumed) keysThisFrame_.push_back(ev.key);
      continue;
    }
    if (!pointerHandler_) continue;
    // Gives the handler rects that match the tree after the starts; one layout serves the whole
    // batch.
    if (!laidOut) {
      Layout();
      laidOut = true;
    }
    if (ev.kind == InputEvent::Pointer)
      pointerHandler_->OnPointer(ev.pointer);
    else
      pointerHandler_->OnWheel(ev.wheelAt, ev.wheel);
  }
  RunUpdates();
  RunRoutines();
  for (size_t i = 0; i < clients_.size(); ++i) clients_[i]->Tick();
  Sweep();
  inFrame_ = false;
  dirty = true;
  // A scene asked for during the frame is built before returning; its components start in the next
  // frame.
  if (pendingLoad_) DoLoad(*pendingLoad_);
  g_current = outer;
}

void Engine::Advance(double seconds, double frameTime, const std::function<bool()>& stop) {
  // The nanosecond keeps rounding from adding a sliver of a frame. The last step is cut to fit:
  // 0.1 s in frames of 0.04 runs 0.04, 0.04 and 0.02. A frameTime of zero would leave the clock
  // standing still.
  const double end = time_ + seconds - 1e-9;
  while (time_ < end && !(stop && stop())) Frame(std::min(frameTime, end + 1e-9 - time_));
}

// Tells whether a frame run now would have work to do; dirty plays no part in it.
bool Engine::needsFrame() const {
  if (!queued_.empty() || pendingLoad_ || hasPendingDestroy_) return true;
  if (pointerHandler_ && pointerHandler_->busy()) return true;
  for (FrameClient* c : clients_)
    if (c->wantsFrame()) return true;
  // Components waiting for their Start.
  bool unstarted = false;
  auto check = [&](GameObject& o) {
    for (auto& c : o.components())
      if (!c->started() && c->isActiveAndEnabled()) unstarted = true;
  };
  if (scene_) VisitActive(*scene_->root(), check);
  VisitActive(*persistent_, check);
  if (unstarted) return true;
  auto deadline = nextDeadline();
  return deadline && *deadline <= time_ + 1e-9;
}

// The earliest wake-up as a point on the time() clock, not a delay. Routines of inactive objects
// are left out, as RunRoutines does not resume them.
std::optional<double> Engine::nextDeadline() const {
  double best = std::numeric_limits<double>::infinity();
  auto check = [&](GameObject& o) {
    for (auto& c : o.components())
      for (auto& r : c->routines_) best = std::min(best, r.wakeAt());
  };
  if (scene_) VisitActive(*scene_->root(), check);
  VisitActive(*persistent_, check);
  for (FrameClient* c : clients_)
    if (auto d = c->nextDeadline()) best = std::min(best, *d);
  if (best == std::numeric_limits<double>::infinity()) return std::nullopt;
  return best;
}

// Input is only queued, in order of arrival, until the next Frame hands it out; a waiting event
// makes needsFrame true.
void Engine::PushKey(Key key) {
  queued_.push_back({InputEvent::KeyDown, key, {}, {}, 0});
}
void Engine::PushPointer(const PointerEvent& event) {
  queued_.push_back({InputEvent::Pointer, {}, event, {}, 0});
}
void Engine::PushWheel(Vec2 position, float dy) {
  queued_.push_back({InputEvent::Wheel, {}, {}, position, dy});
}

bool Engine::GetKeyDown(Key key) const {
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

// Adding a client twice does nothing. The order of adding decides who is offered a key first. The
// pointer is not owned, so a client must be removed before it is freed.
void Engine::AddFrameClient(FrameClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}
void Engine::RemoveFrameClient(FrameClient* client) {
  std::erase(clients_, client);
}

namespace {
// An object at the top of a scene that fills it spans the whole screen; the rest keep to the
// column.
bool SpansScreen(const GameObject& o) {
  const RectTransform& r = o.rect;
  return r.anchorMin == Vec2{0, 0} && r.anchorMax == Vec2{1, 1} && r.offsetMin == Vec2{0, 0} &&
         r.offsetMax == Vec2{0, 0};
}
// The roots take the screen's rect without going through LayoutNode, so their own components get
// no OnLayout.
void LayoutTop(GameObject& root, const Rect& screen, const Rect& column) {
  Affine identity;
  root.localRect = root.worldRect = screen;
  for (auto& child : root.children())
    if (child->activeSelf() && !child->destroyingNow())
      LayoutNode(*child, SpansScreen(*child) ? screen : column, identity);
}
}  // namespace

void Engine::Layout() {
  const Rect screen{0, 0, Screen::width(), Screen::height()};
  const Rect column = Screen::column();
  if (scene_) LayoutTop(*scene_->root(), screen, column);
  LayoutTop(*persistent_, screen, column);
}

void Engine::ForEachActive(const std::function<void(GameObject&)>& visit) const {
  if (scene_)
    for (size_t i = 0; i < scene_->root()->children().size(); ++i)
      VisitActive(*scene_->root()->children()[i], visit);
  for (size_t i = 0; i < persistent_->children().size(); ++i)
    VisitActive(*persistent_->children()[i], visit);
}

namespace {
float g_screenHeight = kReferenceHeight;
float g_screenWidth = kReferenceWidth;
}  // namespace

float Screen::width() {
  return g_screenWidth;
}

float Screen::height() {
  return g_screenHeight;
}

Rect Screen::column() {
  // Centred: on a screen 200 wider than the reference, the column starts at x 100.
  return {(g_screenWidth - kReferenceWidth) / 2, 0, kReferenceWidth, g_screenHeight};
}

// Clamps to the supported range. An unchanged result leaves dirty alone, so repeated calls with
// the same size cause no repaint.
void Screen::SetSize(Vec2 size) {
  const float w = std::clamp(size.x, kReferenceWidth, kWidestReferenceWidth);
  const float h = std::clamp(size.y, kReferenceHeight, kTallestReferenceHeight);
  if (w == g_screenWidth && h == g_screenHeight) return;
  g_screenWidth = w;
  g_screenHeight = h;
  if (Engine* e = Engine::current()) e->dirty = true;
}

// Keeps one side at its reference length and lets the other grow to the screen's shape. In the
// wide case, a screen twice as wide as tall gives a width of twice kReferenceHeight, before the
// clamp.
Vec2 Screen::SizeFor(double screenWidth, double screenHeight) {
  // Written as a negation so that NaN falls back to the reference size too.
  if (!(screenWidth > 0) || !(screenHeight > 0)) return {kReferenceWidth, kReferenceHeight};
  const double tall = screenHeight / screenWidth;
  if (tall >= kReferenceHeight / kReferenceWidth)
    return {kReferenceWidth, HeightFor(screenWidth, screenHeight)};
  const double w = kReferenceHeight / tall;
  return {static_cast<float>(std::clamp(w, static_cast<double>(kReferenceWidth),
                                        static_cast<double>(kWidestReferenceWidth))),
          kReferenceHeight};
}

void Screen::SetHeight(float height) {
  const float h = std::clamp(height, kReferenceHeight, kTallestReferenceHeight);
  if (h == g_screenHeight) return;
  g_screenHeight = h;
  if (Engine* e = Engine::current()) e->dirty = true;
}

// The height at which kReferenceWidth fills the screen's width: 800 by 1600 gives twice
// kReferenceWidth, before the clamp.
float Screen::HeightFor(double screenWidth, double screenHeight) {
  if (!(screenWidth > 0) || !(screenHeight > 0)) return kReferenceHeight;
  const double h = kReferenceWidth * screenHeight / screenWidth;
  return static_cast<float>(std::clamp(h, static_cast<double>(kReferenceHeight),
                                       static_cast<double>(kTallestReferenceHeight)));
}

// These static calls act on the current engine; without one, loading does nothing and the readers
// answer -1, 0 or false.
void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::current()) e->LoadScene(buildIndex);
}
int SceneManager::GetActiveSceneIndex() {
  Engine* e = Engine::current();
  return e ? e->activeSceneIndex() : -1;
}

double Time::time() {
  return Engine::current() ? Engine::current()->time() : 0;
}
double Time::deltaTime() {
  return Engine::current() ? Engine::current()->deltaTime() : 0;
}
std::int64_t Time::frameCount() {
  return Engine::current() ? Engine::current()->frameCount() : 0;
}

bool Input::GetKeyDown(Key key) {
  return Engine::current() && Engine::current()->GetKeyDown(key);
}

}  // namespace platform
