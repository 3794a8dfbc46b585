#pragma once
// Named clips of small tweens played on an object, with an end event. A clip playing on an
// object that is hidden (or whose animation component is disabled) is paused: it does not
// advance while hidden, and shown again it goes on from where it was. With the player's reduced
// motion option, clips fade and switch but never scale or move.
//
//   auto clip = AnimationClip::Make("TextTile1", {Tween::Scale(0, 0.08f, 1, 0.9f),
//                                                 Tween::Scale(0.08f, 0.1f, 0.9f, 1)});
//   anim->AddClip(clip);
//   anim->Play("TextTile1");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"

namespace platform {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack };

struct Tween {
  enum class Property { Scale, Alpha, OffsetX, OffsetY, Color, Activate };
  Property property = Property::Scale;
  float start = 0;     // seconds from the start of the clip
  float duration = 0;  // seconds
  float from = 0, to = 0;
  Color fromColor, toColor;  // Color tweens: the colour of the object's first image
  bool activate = true;      // Activate: the state set at `start`
  Ease ease = Ease::OutQuad;

  static Tween Scale(float start, float duration, float from, float to, Ease e = Ease::OutQuad);
  static Tween Alpha(float start, float duration, float from, float to, Ease e = Ease::OutQuad);
  static Tween OffsetX(float start, float duration, float from, float to, Ease e = Ease::OutQuad);
  static Tween OffsetY(float start, float duration, float from, float to, Ease e = Ease::OutQuad);
  static Tween Tint(float start, float duration, Color from, Color to, Ease e = Ease::Linear);
  static Tween SetActive(float at, bool active);
};

struct AnimationClip {
  std::string name;
  std::vector<Tween> tweens;
  // Restores offset, scale and alpha at the end (so a clip never leaves an object askew).
  bool resetAtEnd = true;
  float length() const;
  static std::shared_ptr<AnimationClip> Make(std::string name, std::vector<Tween> tweens);
};

class Animation : public Component, public FrameClient {
 public:
  void Awake() override;
  void OnDestroy() override;

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
  // The clip of that name, or null.
  const AnimationClip* FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
  }
  // Plays the clip from its start, replacing the one playing. An unknown name is logged.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  const std::string& playingName() const;
  // The last clip started by Play, for tests and the script driver.
  const std::string& lastPlayed() const { return lastPlayed_; }

  // Called with the clip's name when a clip ends (bound by scenes, like an animation event).
  Event<const std::string&>* onEnd = nullptr;
  std::function<void(const std::string&)> onClipEnd;

  // A paused clip needs no frames.
  bool wantsFrame() const override { return playing_ != nullptr && isActiveAndEnabled(); }
  void Tick() override;

 private:
  void Apply(float t);
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::shared_ptr<const AnimationClip> playing_;
  double startedAt_ = 0;  // the game time of the clip's start, moved on while it is paused
  double lastTick_ = 0;
  std::string lastPlayed_;
};

// Plays `clip` on the first animation component of the object or its descendants.
bool PlayAnimationInChildren(GameObject* object, const std::string& clip,
                             bool includeInactive = false);

}  // namespace platform
