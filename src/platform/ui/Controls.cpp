/*
 * Turns presses into events, ignoring them while a control is disabled or hidden, and keeps a
 * toggle's check mark in step with its state.
 */
#include "platform/ui/Controls.h"

#include "platform/core/Engine.h"
#include "platform/ui/Graphics.h"

namespace platform {

Image* Selectable::graphic() const {
  return targetGraphic ? targetGraphic : GetComponent<Image>();
}

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  // State and check mark change before the listeners run, so they see the new value.
  isOn_ = value;
  Refresh();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  Refresh();
}

void Toggle::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (isOn_ && !allowSwitchOff) {
    onValueChanged.Invoke(true);
    return;
  }
  SetIsOn(!isOn_);
}

void Toggle::Refresh() {
  if (checkmark) checkmark->SetActive(isOn_);
  if (Engine* e = Engine::current()) e->dirty = true;
}

}  // namespace platform
