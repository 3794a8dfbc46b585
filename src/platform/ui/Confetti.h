#pragma once
// A burst of confetti: small pieces thrown up from a point that tumble down and fade, made of
// ordinary image objects under the component's object, so they are drawn (and their changes
// noticed) like anything else. With reduced motion nothing is thrown.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

class Confetti : public Component, public FrameClient {
 public:
  std::vector<Color> colours{Color::White()};  // the pieces take them in turn
  int count = 48;                              // pieces per burst
  float lifetime = 1.4f;                       // seconds a piece lives
  float speed = 1500;                          // reference pixels a second, at the throw

  void Awake() override;
  void OnDestroy() override;

  // Throws a burst from `origin`, a point of the object's rect (0..1 on both axes), in
  // directions between the two angles (radians, 0 = right, -pi/2 = straight up).
  void Burst(Vec2 origin = {0.5f, 0.6f}, float fromAngle = -2.4f, float toAngle = -0.75f);
  // Two bursts from the lower corners, crossing over the middle: the party popper.
  void Celebrate();
  // Pieces still flying.
  int alive() const { return static_cast<int>(pieces_.size()); }

  bool wantsFrame() const override { return !pieces_.empty() && isActiveAndEnabled(); }
  void Tick() override;

 private:
  struct Piece {
    GameObject* object;
    Vec2 from;          // the burst's origin, a point of the rect (0..1)
    Vec2 at, velocity;  // reference pixels from the origin, and a second
    Vec2 size;
    float wobble;  // phase of the piece's flutter
    double born;
  };
  std::vector<Piece> pieces_;
  double lastTick_ = 0;
};

}  // namespace platform
