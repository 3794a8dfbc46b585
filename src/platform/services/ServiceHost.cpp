/*
 * Ties a process-wide service to whichever engine is current. Attach creates the service's object
 * with a Guard on it and registers the frame client; from then on the link ends in one of two
 * ways. If the object is destroyed from outside, the Guard calls Detached, which tells the service
 * through onDetached. If the host itself lets go, Release undoes the same things silently. The
 * free functions at the end build overlay widgets.
 */
#include "platform/services/ServiceHost.h"

#include <utility>

namespace platform {

// Lives on the host object; its end is the host's notice that the engine (or the object) went.
class ServiceHost::Guard : public Component {
 public:
  // Null means the host has let go, and OnDestroy then reports nothing.
  ServiceHost* host = nullptr;
  void OnDestroy() override {
    // The pointer is cleared before the call, so one guard reports at most once.
    if (ServiceHost* h = std::exchange(host, nullptr)) h->Detached();
  }
};

ServiceHost::ServiceHost(FrameClient& client, std::string objectName)
    : client_(client), name_(std::move(objectName)) {}

ServiceHost::~ServiceHost() {
  Release();
}

bool ServiceHost::attached() const {
  return engine_ && root_;
}

bool ServiceHost::Attach() {
  // Makes repeated calls cheap: services call Attach before each show without creating a second
  // object or registering twice.
  if (attached()) return true;
  // The object was destroyed by someone but not swept yet: let go of it and start afresh.
  if (engine_) Release();
  Engine* engine = Engine::current();
  if (!engine) return false;
  engine_ = engine;
  GameObject* root = engine->persistentRoot()->CreateChild(name_);
  root->rect.Stretch();
  auto* guard = root->AddComponent<Guard>();
  guard->host = this;
  root_ = root;
  guard_ = guard;
  // The engine gets the client's address, so the client must live until Detached or Release
  // removes it.
  engine->AddFrameClient(&client_);
  return true;
}

double ServiceHost::now() const {
  return engine_ ? engine_->time() : 0;
}

GameObject* ServiceHost::root() const {
  return attached() ? root_.get() : nullptr;
}

void ServiceHost::BringToFront() {
  if (GameObject* r = root()) r->SetAsLastSibling();
}

void ServiceHost::MarkDirty() {
  if (engine_) engine_->dirty = true;
}

void ServiceHost::Detached() {
  if (engine_) engine_->RemoveFrameClient(&client_);
  engine_ = nullptr;
  root_ = Weak<GameObject>();
  guard_ = Weak<Guard>();
  // Comes last, when the host is already unbound: inside the callback attached() is false and
  // now() is 0.
  if (onDetached) onDetached();
}

void ServiceHost::Release() {
  if (!engine_) return;
  // Cuts the guard's link before its object is marked for destruction. Otherwise its OnDestroy
  // could call Detached on a host that is gone, or that Attach has bound anew.
  if (Guard* g = guard_.get()) g->host = nullptr;
  engine_->RemoveFrameClient(&client_);
  if (GameObject* r = root_.get()) engine_->MarkForDestroy(r);
  engine_ = nullptr;
  root_ = Weak<GameObject>();
  guard_ = Weak<Guard>();
}

namespace service_ui {

GameObject* Shade(GameObject& parent, const std::string& name, Color color) {
  GameObject* o = parent.CreateChild(name);
  o->rect.Stretch();
  auto* img = o->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = true;
  return o;
}

GameObject* Card(GameObject& parent, const std::string& name, Vec2 size, Color color, Vec2 at,
                 Vec2 position) {
  GameObject* o = parent.CreateChild(name);
  o->rect.Place(at, position, size);
  auto* img = o->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = 36;
  img->shadow = 12;
  return o;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& text, float top,
            float height, float size, Color color, bool bold) {
  GameObject* o = parent.CreateChild(name);
  o->rect.Band(top, height, 40, 40);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->font = bold ? FontFace::Title : FontFace::Body;
  return t;
}

Button* PushButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vec2 position, Vec2 size, Color fill, Color ink) {
  GameObject* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0}, position, size);
  auto* img = o->AddComponent<Image>();
  img->color = fill;
  // Half the height rounds the ends fully: a button 140 high gets a radius of 70.
  img->cornerRadius = size.y / 2;
  auto* button = o->AddComponent<Button>();
  GameObject* label = o->CreateChild("Text");
  label->rect.Stretch(16, 0, 16, 0);
  auto* t = label->AddComponent<Text>();
  t->text = caption;
  t->fontSize = 46;
  t->color = ink;
  t->bold = true;
  t->font = FontFace::Title;
  return button;
}

}  // namespace service_ui
}  // namespace platform
