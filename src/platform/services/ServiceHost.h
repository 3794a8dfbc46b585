#pragma once
// What the test-mode services share: a place under the engine's persistent root for their
// overlays (drawn after the scene, so on top of it, and kept across scene loads), their frame
// client registration, and the few widgets their overlays are made of.
//
// The services outlive engines (one process-wide service, engines made and dropped by tests),
// so a host binds to the current engine on first use and notices when that engine goes: a
// guard component on the host object tells it, and the service then forgets its state.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace platform {

class ServiceHost {
 public:
  ServiceHost(FrameClient& client, std::string objectName);
  ~ServiceHost();
  ServiceHost(const ServiceHost&) = delete;
  ServiceHost& operator=(const ServiceHost&) = delete;

  // Binds to the current engine when not bound yet; false when there is no engine.
  bool Attach();
  bool attached() const;
  // Game time of the bound engine (0 when unbound).
  double now() const;
  // The service's object under the persistent root; null when unbound.
  GameObject* root() const;
  // Moves the service's object above every other kept object, so that what it shows next
  // covers them too.
  void BringToFront();
  // Asks the bound engine for frames soon (after a change made between frames).
  void MarkDirty();

  // Called when the bound engine goes away or the host object is destroyed.
  std::function<void()> onDetached;

 private:
  class Guard;
  void Detached();
  void Release();

  FrameClient& client_;
  std::string name_;
  Engine* engine_ = nullptr;
  Weak<GameObject> root_;
  Weak<Guard> guard_;
};

// Widgets of the service overlays. They do not use the game's theme: a real service draws its
// own look, and the platform knows nothing of the game.
namespace service_ui {

// A full-screen shade that swallows every press aimed at what lies beneath.
GameObject* Shade(GameObject& parent, const std::string& name, Color color);
// A rounded card of a fixed size centred on `at` (an anchor point of the parent).
GameObject* Card(GameObject& parent, const std::string& name, Vec2 size, Color color,
                 Vec2 at = {0.5f, 0.5f}, Vec2 position = {0, 0});
// A text in a band of the parent, `top` pixels from its top edge.
Text* Label(GameObject& parent, const std::string& name, const std::string& text, float top,
            float height, float size, Color color, bool bold = false);
// A button with a caption, of a fixed size centred on `position` from the parent's top centre.
Button* PushButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vec2 position, Vec2 size, Color fill, Color ink);

}  // namespace service_ui
}  // namespace platform
