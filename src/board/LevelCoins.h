#pragma once
// The coins the level paid for its words, counted up from nothing in the victory window.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class LevelCoins : public platform::Component, public platform::FrameClient {
 public:
  static constexpr double kCountSeconds = 0.55;
  platform::Text* amount = nullptr;  // "+N", counting

  // The words of the level's five word sets in `language`, times the level's reward per word.
  static int EarnedInLevel(int level, int language);

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  int earned() const { return earned_; }
  bool counting() const { return counting_; }
  bool wantsFrame() const override { return counting_ && isActiveAndEnabled(); }

 private:
  int earned_ = 0;
  bool counting_ = false;
  double start_ = 0;
};
