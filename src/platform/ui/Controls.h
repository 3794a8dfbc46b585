#pragma once
// Pressable controls. Presses come from the event system (pointer down and up on the same
// control, without a drag in between) or from `Press()` in tests.
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Image;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    // A listener may add listeners; only those present at the call run.
    auto copy = listeners_;
    for (auto& l : copy) l(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // The image that shows the pressed and disabled states (the first image on the object when
  // not set).
  Image* targetGraphic = nullptr;
  bool pressedNow = false;  // the pointer is held down on it
  virtual void Press() = 0;
  Image* graphic() const;
};

class Button : public Selectable {
 public:
  Event<> onClick;
  void Press() override;
};

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  // The object shown while the toggle is on (a check mark); optional.
  GameObject* checkmark = nullptr;
  // When false, pressing a toggle that is on keeps it on (and still reports the choice).
  bool allowSwitchOff = false;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);  // notifies when the value changes
  void SetIsOnWithoutNotify(bool value);
  void Press() override;

 private:
  void Refresh();
  bool isOn_ = true;
};

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = false;
  Color backColor = Color::Hex(0xe0e0e0);
  Color fillColor = Color::Hex(0x4caf50);
  float fraction() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.f;
  }
};

}  // namespace platform
