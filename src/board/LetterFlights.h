#pragma once
// The letters of a solved word flying from the tiles the player pressed into the word's answer
// slot. Each flight is an ordinary object under the component's object (a layer over the
// board), moved and resized every frame and removed when it lands. With reduced motion nothing
// flies: the slot shows the word at once.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphics.h"

class LetterFlights : public platform::Component, public platform::FrameClient {
 public:
  static constexpr double kSeconds = 0.3;   // from a tile to its square
  static constexpr double kStagger = 0.02;  // each letter leaves a little after the one before

  platform::Color fill = platform::Color::White();  // the flying tile
  platform::Color ink = platform::Color::Black();   // its letters

  void Awake() override;
  void OnDestroy() override;

  // Sends `letters` from `from` to `to` (rects on the screen), leaving after `delay` seconds.
  // False (and nothing sent) with reduced motion.
  bool Launch(const std::string& letters, platform::Rect from, platform::Rect to, double delay);
  int flying() const { return static_cast<int>(flights_.size()); }
  // Where each flight in the air lands, in launch order.
  std::vector<platform::Rect> destinations() const;
  // How long until the last flight lands (0 when none flies).
  double remaining() const;

  bool wantsFrame() const override { return !flights_.empty() && isActiveAndEnabled(); }
  void Tick() override;

 private:
  struct Flight {
    platform::GameObject* object;
    platform::Rect from, to;
    double start;
  };
  void Place(Flight& flight, float t);
  std::vector<Flight> flights_;
};
