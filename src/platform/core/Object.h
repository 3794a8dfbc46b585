#pragma once
// Objects in a tree per scene, with owned components. Creation and destruction are safe at any
// time: destruction marks the object and the engine sweeps it later, so nothing is freed under
// code that is still using it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Scene;

// Base of objects and components: knows whether it is still alive, for weak handles.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }
  bool alive() const { return *alive_ && !destroying_; }
  bool destroyingNow() const { return destroying_; }
  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

 protected:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool destroying_ = false;  // marked by Destroy, swept after the frame
};

// A handle that reads as empty once its target has been destroyed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) alive_ = target->aliveFlag();
  }
  T* get() const { return (alive_ && *alive_ && !ptr_->destroyingNow()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when the handle was set once, whether or not the target still lives.
  bool everSet() const { return alive_ != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

// Where an object sits inside its parent's rect, in reference pixels (y grows downwards).
// The rect spans from parent.min + anchorMin * parent.size + offsetMin to
// parent.min + anchorMax * parent.size + offsetMax.
struct RectTransform {
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};
  Vec2 scale{1, 1};

  // Fills the parent, inset by the given margins.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {left, top};
    offsetMax = {-right, -bottom};
  }
  // A fixed size placed relative to an anchor point of the parent; `pivot` is the point of
  // this rect that lands on anchor + position (0,0 top-left, 0.5,0.5 centre).
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    anchorMin = anchorMax = anchor;
    offsetMin = {position.x - pivot.x * size.x, position.y - pivot.y * size.y};
    offsetMax = {offsetMin.x + size.x, offsetMin.y + size.y};
  }
  // Spans the parent's width at a fixed height; `top` from the parent's top edge (or from the
  // bottom when `fromBottom`).
  void Band(float top, float height, float left = 0, float right = 0, bool fromBottom = false) {
    anchorMin = {0, fromBottom ? 1.f : 0.f};
    anchorMax = {1, fromBottom ? 1.f : 0.f};
    float y0 = fromBottom ? -top - height : top;
    offsetMin = {left, y0};
    offsetMax = {-right, y0 + height};
  }
  Vec2 size() const { return offsetMax - offsetMin; }  // for fixed-anchor rects
};

class Component : public Object {
 public:
  ~Component() override;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // Layout hooks: called once the object's own rect is known, before its children's rects
  // are computed (layout groups place their children here), and asked for the height the
  // component's content needs at a given width (layout groups that fit their content).
  virtual void OnLayout(GameObject& /*self*/) {}
  virtual float PreferredHeight(const GameObject& /*self*/, float /*width*/) const { return -1; }

  GameObject* gameObject() const { return owner_; }
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs the routine until its first wait, then between frames until it ends. It ends with
  // this component and when the component's object is deactivated, at whatever point: one
  // that hides its own object before its first wait goes no further than that wait.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  int runningRoutines() const;

  bool started() const { return started_; }
  // Whether the component takes part in frames (its object is active in the hierarchy).
  bool isActiveAndEnabled() const;
  bool enabled = true;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool resuming_ = false;       // one of its routines is running right now
  bool stopRequested_ = false;  // stop asked for while resuming: done after it yields
  std::vector<Routine> routines_;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  RectTransform rect;

  // --- tree ---
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Creates a child at the end of the sibling list.
  GameObject* CreateChild(std::string childName);
  // Moves this object under `newParent` (at the end). The rect keeps its values, so the
  // object takes its place in the new parent's layout.
  void SetParent(GameObject* newParent);
  // A direct child by name, or a path of names separated by '/'; inactive ones included.
  GameObject* Find(const std::string& path) const;
  // The first object in this subtree (this one included) with that name.
  GameObject* FindDeep(const std::string& name, bool includeInactive = true);
  // Names from the scene root joined by '/'.
  std::string Path() const;
  Scene* scene() const;

  // --- activity ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Deactivating stops the routines of every component in this subtree.
  void SetActive(bool value);

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of the type on this object or its descendants, depth first in
  // sibling order; inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- rendering state driven by animations and layout ---
  Vec2 animOffset{0, 0};  // added to the rect when drawing and hit-testing
  float animScale = 1;    // scales the drawing about the rect's centre
  float alpha = 1;        // multiplies the opacity of this subtree
  Rect localRect;         // in the parent's own frame, computed by the layout pass
  Rect worldRect;         // on the reference screen, computed by the layout pass
  float worldScale = 1;   // the accumulated scale of this object and its ancestors
  bool clipsChildren = false;

  // A number that stays the same for the object while it lives (used by the script driver).
  int id() const { return id_; }
  bool persistent() const;

 private:
  friend class Engine;
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->CollectComponents<T>(out, includeInactive);
  }
  void StopRoutinesInSubtree();

  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on scene roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  int id_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// Marks an object (with its subtree) or a component for destruction. From then on it takes no
// part in frames and lookups skip it, but it stays in memory until the sweep at the end of the
// scene build or the frame under way (before the next frame when neither runs), so a caller
// may still use it until then: AddComponent hands back a component that removed itself in its
// Awake, for one.
void Destroy(GameObject* object);
void Destroy(Component* component);

// The first active object with that name in the loaded scenes and the kept objects.
GameObject* FindObject(const std::string& name);

// Keeps an object (a root of its scene, or moved to the root) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// A template of an object tree: `Instantiate` builds a fresh copy under a parent. The copy
// takes its place in the parent's layout; templates hold no world position.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};
GameObject* Instantiate(const Prefab& prefab, GameObject* parent);

}  // namespace platform
