#pragma once
// The coin counter of the board's top bar. The game writes every new balance into `source`
// (kept out of sight); the counter notices the change, shows a floating "+N" or "−N" beside
// itself and counts the number the player sees up or down to the new balance.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class CoinCounter : public platform::Component, public platform::FrameClient {
 public:
  static constexpr const char* kChangeClip = "CoinsChange";  // the floating change's clip
  static constexpr double kCountSeconds = 0.45;              // how long the count runs

  platform::Text* source = nullptr;        // the balance as the game writes it
  platform::Text* shown = nullptr;         // the balance the player sees
  platform::GameObject* change = nullptr;  // the floating change, with its clip
  platform::Text* changeText = nullptr;    // "+N" or "−N"
  platform::Image* changeChip = nullptr;   // optional: the change's background
  platform::Color gainColor, lossColor;    // of the chip, or of the text without one

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  int balance() const { return target_; }       // the last balance written
  int displayed() const { return displayed_; }  // the number shown now
  bool counting() const { return counting_; }

  bool wantsFrame() const override { return counting_ && isActiveAndEnabled(); }

  // The change as the counter writes it: "+3", "−60" (with the minus sign, not a hyphen).
  static std::string ChangeText(int delta);

 private:
  bool Read(int& value) const;
  bool started_ = false;
  bool known_ = false;  // a balance has been read: later ones are changes
  bool counting_ = false;
  int target_ = 0, from_ = 0, displayed_ = 0;
  double countStart_ = 0;
};
