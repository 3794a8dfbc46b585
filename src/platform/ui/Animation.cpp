/*
 * Turns the game clock into poses on an object. Play picks a clip and applies its first pose at
 * once; after that the engine's Tick computes the time since the start and Apply writes the
 * tweens' values into the object's scale, offset, alpha, image colour or active state. When the
 * clip's length is reached, Tick stops it and then tells the listeners. The component registers as
 * a frame client in Awake and must leave again in OnDestroy, because the engine is given a plain
 * pointer to it.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Graphics.h"

namespace platform {
namespace {
// Maps progress 0..1 to eased progress. At 0.5 OutQuad gives 0.75, while OutBack gives about 1.09:
// it overshoots the target and comes back to 1 at the end, so values can pass `to` for a while.
float Eased(Ease e, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
  }
  return t;
}
Tween Make(Tween::Property p, float start, float duration, float from, float to, Ease e) {
  Tween t;
  t.property = p;
  t.start = start;
  t.duration = duration;
  t.from = from;
  t.to = to;
  t.ease = e;
  return t;
}
// The properties held back under reduced motion.
bool IsMotion(Tween::Property property) {
  return property == Tween::Property::Scale || property == Tween::Property::OffsetX ||
         property == Tween::Property::OffsetY;
}
}  // namespace

Tween Tween::Scale(float s, float d, float f, float t, Ease e) {
  return Make(Property::Scale, s, d, f, t, e);
}
Tween Tween::Alpha(float s, float d, float f, float t, Ease e) {
  return Make(Property::Alpha, s, d, f, t, e);
}
Tween Tween::OffsetX(float s, float d, float f, float t, Ease e) {
  return Make(Property::OffsetX, s, d, f, t, e);
}
Tween Tween::OffsetY(float s, float d, float f, float t, Ease e) {
  return Make(Property::OffsetY, s, d, f, t, e);
}
Tween Tween::Tint(float s, float d, Color f, Color t, Ease e) {
  Tween tw = Make(Property::Color, s, d, 0, 0, e);
  tw.fromColor = f;
  tw.toColor = t;
  return tw;
}
Tween Tween::SetActive(float at, bool active) {
  Tween tw = Make(Property::Activate, at, 0, 0, 0, Ease::Linear);
  tw.activate = active;
  return tw;
}

float AnimationClip::length() const {
  float l = 0;
  // Tweens may overlap or stand in any order, so the latest end counts, not the last entry; a clip
  // without tweens has length 0 and ends on its first visible tick.
  for (auto& t : tweens) l = std::max(l, t.start + t.duration);
  return l;
}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string name, std::vector<Tween> tweens) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->tweens = std::move(tweens);
  return clip;
}

void Animation::Awake() {
  if (Engine* e = Engine::current()) e->AddFrameClient(this);
}
void Animation::OnDestroy() {
  if (Engine* e = Engine::current()) e->RemoveFrameClient(this);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  // A clip of the same name is replaced; one already playing runs on, since playing_ shares its
  // ownership.
  if (clip) clips_[clip->name] = std::move(clip);
}

bool Animation::Play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Log::Error("animation '" + name + "' not found on " +
               (gameObject() ? gameObject()->Path() : ""));
    return false;
  }
  playing_ = it->second;
  lastPlayed_ = name;
  // Both clocks start together, so the first tick measures only the time since Play.
  startedAt_ = lastTick_ = Time::time();
  // Shows the first pose now, so the object isn't drawn in its old one until the next tick.
  Apply(0);
  if (Engine* e = Engine::current()) e->dirty = true;
  return true;
}

void Animation::Stop() {
  // Only offset, scale and alpha go back to rest; a tint or an active state set by the clip stays.
  // Stopping by hand calls no end listeners.
  if (playing_ && playing_->resetAtEnd && gameObject()) {
    gameObject()->animOffset = {0, 0};
    gameObject()->animScale = 1;
    gameObject()->alpha = 1;
  }
  playing_.reset();
}

const std::string& Animation::playingName() const {
  static const std::string none;
  return playing_ ? playing_->name : none;
}

void Animation::Apply(float t) {
  GameObject* o = gameObject();
  if (!o || !playing_) return;
  // With reduced motion nothing grows, bounces or shakes: scale and offset tweens hold the rest
  // pose (a clip that keeps its pose takes its last one at the end), while fades, colours and
  // shows or hides still happen, so every clip ends in the same state.
  const bool still = Accessibility().reducedMotion;
  // Tweens run in list order and a finished one keeps writing its end value, so a later tween of
  // the same property wins. With scale 1 to 0.9 over 0..0.08 s, then 0.9 to 1 over the next 0.1 s,
  // time 0.13 first writes 0.9 and then 0.975.
  for (const Tween& tw : playing_->tweens) {
    if (tw.property == Tween::Property::Activate) {
      if (t >= tw.start && o->activeSelf() != tw.activate) o->SetActive(tw.activate);
      continue;
    }
    if (still && IsMotion(tw.property) && (playing_->resetAtEnd || t < playing_->length()))
      continue;
    if (t < tw.start && tw.start > 0) continue;  // later tweens wait for their start
    // A tween without duration jumps to its end value, which also avoids dividing by zero.
    const float k = tw.duration > 0 ? Eased(tw.ease, (t - tw.start) / tw.duration) : 1.f;
    const float v = tw.from + (tw.to - tw.from) * k;
    switch (tw.property) {
      case Tween::Property::Scale:
        o->animScale = v;
        break;
      case Tween::Property::Alpha:
        o->alpha = v;
        break;
      case Tween::Property::OffsetX:
        o->animOffset.x = v;
        break;
      case Tween::Property::OffsetY:
        o->animOffset.y = v;
        break;
      case Tween::Property::Color:
        if (auto* img = o->GetComponent<Image>()) img->color = Lerp(tw.fromColor, tw.toColor, k);
        break;
      case Tween::Property::Activate:
        break;
    }
  }
}

void Animation::Tick() {
  if (!playing_) return;
  const double now = Time::time();
  const double sinceLastTick = now - lastTick_;
  // Updated on visible ticks too; otherwise the first hidden tick would shift the start by the
  // visible time as well.
  lastTick_ = now;
  if (!isActiveAndEnabled()) {
    // Hidden: the clip's start moves on with the clock, so the time spent hidden never counts
    // and the clip goes on from the same pose when shown again.
    startedAt_ += sinceLastTick;
    return;
  }
  const float t = static_cast<float>(now - startedAt_);
  Apply(t);
  if (t >= playing_->length()) {
    // Stop clears playing_, so this reference keeps the clip and its name alive for the listeners.
    // Stopping first lets a listener call Play without the new clip being cleared afterwards.
    auto ended = playing_;
    Stop();
    if (onClipEnd) onClipEnd(ended->name);
    if (onEnd) onEnd->Invoke(ended->name);
  }
}

bool PlayAnimationInChildren(GameObject* object, const std::string& clip, bool includeInactive) {
  if (!object) return false;
  // An object that is itself hidden is searched as if includeInactive were set.
  auto* anim = object->GetComponentInChildren<Animation>(includeInactive || !object->activeSelf());
  if (!anim) {
    Log::Error("no animation on " + object->Path() + " to play '" + clip + "'");
    return false;
  }
  return anim->Play(clip);
}

}  // namespace platform
