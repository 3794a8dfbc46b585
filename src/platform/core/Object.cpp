/*
 * Keeps the tree of objects with their components and routines. Each parent owns its children and
 * each object its components, so the raw pointers handed out do not own anything. Changes to the
 * tree set the current engine's dirty flag so that a frame gets drawn. Destroying goes through the
 * engine, and until an object is removed its destroying flag hides it from searches and makes its
 * subtree count as inactive. Routines belong to a component and end when its object, or one above
 * it, is deactivated.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

Component::~Component() = default;

void Component::StartCoroutine(Routine routine) {
  if (destroying_ || !owner_ || !owner_->activeInHierarchy()) {
    Log::Error("routine not started: its object is inactive or destroyed");
    return;
  }
  // Run at once until the first wait, as the routine's caller expects. It runs as a resumed
  // routine does, so that deactivating its object (or destroying its component) before that
  // wait is a stop asked for while running, and ends it there. Started from inside another of
  // this component's routines, that one's resume handles the stop.
  Engine* e = Engine::current();
  const bool outermost = !resuming_;
  resuming_ = true;
  // The routine may destroy this component while it runs, so the flag is fetched first and checked
  // before any member is touched again.
  auto alive = aliveFlag();
  routine.ResumeIfDue(e ? e->time() : 0, e ? e->frameCount() : 0);
  if (!*alive) return;
  if (outermost) resuming_ = false;
  if (stopRequested_) {
    if (outermost) {
      // The stop covers the component's earlier routines as well as this one, which was not stored
      // yet and ends with the local variable. A nested start leaves the request set for the outer
      // resume.
      stopRequested_ = false;
      routines_.clear();
    }
    return;  // the routine ends here, at its first wait
  }
  // A routine that finished without waiting is never stored.
  if (!routine.done()) {
    routines_.push_back(std::move(routine));
    if (e) e->dirty = true;
  }
}

void Component::StopAllCoroutines() {
  // A routine that stops its own component's routines (by deactivating its object, say) is
  // still on the stack: its frame is destroyed once it has yielded.
  if (resuming_) {
    // Clearing the list here would destroy the frame of the routine that is making this call.
    stopRequested_ = true;
    return;
  }
  routines_.clear();
}

int Component::runningRoutines() const {
  int n = 0;
  for (auto& r : routines_) n += r.done() ? 0 : 1;
  return n;
}

// Unlike StartCoroutine, this also asks for `enabled`: a disabled component can still start
// routines.
bool Component::isActiveAndEnabled() const {
  return enabled && !destroying_ && owner_ && owner_->activeInHierarchy();
}

namespace {
int g_nextId = 1;
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), id_(g_nextId++) {}

GameObject::~GameObject() {
  // Children go first, then this object's components, in reverse order of creation.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the place after the move and is clamped to the list. With A, B, C, D, moving A to 2
// first leaves B, C, D and then gives B, C, A, D.
void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int from = GetSiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  auto self = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
  if (Engine* e = Engine::current()) e->dirty = true;
}

void GameObject::SetAsLastSibling() {
  // Far beyond any real index; the clamp turns it into the last place.
  SetSiblingIndex(1 << 30);
}

GameObject* GameObject::CreateChild(std::string childName) {
  auto child = std::make_unique<GameObject>(std::move(childName));
  // The parent is set before the engine registers the child, so the object is already linked into
  // the tree by then.
  child->parent_ = this;
  GameObject* raw = child.get();
  children_.push_back(std::move(child));
  if (Engine* e = Engine::current()) {
    e->RegisterObject(raw);
    e->dirty = true;
  }
  return raw;
}

// Appends the object as the new parent's last child. Every refusal comes before the first change,
// so a refused call leaves the tree as it was. An object without a parent cannot be moved, since
// no sibling list owns it.
void GameObject::SetParent(GameObject* newParent) {
  if (!newParent || newParent == parent_ || !parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under its own subtree
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  // Ownership is held here between the two lists; erasing the entry first would delete this
  // object.
  auto self = std::move(*it);
  siblings.erase(it);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  if (Engine* e = Engine::current()) e->dirty = true;
}

// Follows names from child to child, so "a/b" is the child b of the child a. Inactive objects are
// found too. Where siblings share a name the first one wins, and the search does not go back to
// try the others.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (!c->destroying_ && c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Depth first, this object included. Without includeInactive an inactive object hides its whole
// subtree, but the objects above the starting point are not checked.
GameObject* GameObject::FindDeep(const std::string& wanted, bool includeInactive) {
  if (destroying_ || (!includeInactive && !active_)) return nullptr;
  if (name == wanted) return this;
  for (auto& c : children_)
    if (auto* hit = c->FindDeep(wanted, includeInactive)) return hit;
  return nullptr;
}

// The topmost object's name is left out, so the result can be passed to that object's Find. The
// topmost object itself gives an empty path.
std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  for (const GameObject* p = this; p && p->parent_; p = p->parent_) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name;
  }
  return out;
}

// Only the topmost object's scene pointer counts, so moving a subtree to another root changes its
// scene with no update below.
Scene* GameObject::scene() const {
  const GameObject* p = this;
  while (p->parent_) p = p->parent_;
  return p->scene_;
}

bool GameObject::persistent() const {
  Engine* e = Engine::current();
  if (!e) return false;
  const GameObject* p = this;
  while (p->parent_) p = p->parent_;
  return p == e->persistentRoot();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* p = this; p; p = p->parent_)
    if (!p->active_ || p->destroying_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  // Stopped routines are dropped, not paused: activating the object again does not bring them
  // back.
  if (!value) StopRoutinesInSubtree();
  if (Engine* e = Engine::current()) e->dirty = true;
}

void GameObject::StopRoutinesInSubtree() {
  for (auto& c : components_) c->StopAllCoroutines();
  for (auto& child : children_) child->StopRoutinesInSubtree();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry are in place before Awake, which may already look up its object or start
  // a routine.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (Engine* e = Engine::current()) e->dirty = true;
  raw->Awake();
}

// A repeated call for an object already being destroyed does nothing, and neither does a call
// without a current engine.
void Destroy(GameObject* object) {
  if (!object || object->destroyingNow()) return;
  if (Engine* e = Engine::current()) e->MarkForDestroy(object);
}

void Destroy(Component* component) {
  if (!component || component->destroyingNow()) return;
  if (Engine* e = Engine::current()) e->MarkForDestroy(component);
}

// The active scene is searched before the kept objects, so its match wins; inactive objects are
// skipped.
GameObject* FindObject(const std::string& name) {
  Engine* e = Engine::current();
  if (!e) return nullptr;
  if (Scene* s = e->activeScene())
    if (auto* hit = s->root()->FindDeep(name, false)) return hit;
  return e->persistentRoot()->FindDeep(name, false);
}

void DontDestroyOnLoad(GameObject* object) {
  Engine* e = Engine::current();
  if (!e || !object || object->persistent()) return;
  object->SetParent(e->persistentRoot());
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab || !parent) {
    Log::Error("instantiate: missing template or parent");
    return nullptr;
  }
  // The object joins the tree before it is built, so components attached by the build wake with
  // their parents in place.
  GameObject* root = parent->CreateChild(prefab.name);
  prefab.build(*root);
  return root;
}

}  // namespace platform
