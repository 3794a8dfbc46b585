/*
 * Follows the number in the text of source and counts the displayed one towards it. Update polls
 * that text, so code that changes the balance needs no link to this class. The first number read
 * sets the starting point; a later difference starts a count and shows the change, and a gain also
 * plays the coin sound.
 */
#include "hints-coins/CoinCounter.h"

#include <charconv>
#include <cmath>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Animation.h"
#include "windows/FeedbackSounds.h"

void CoinCounter::Awake() {
  if (platform::Engine* e = platform::Engine::current()) e->AddFrameClient(this);
}

void CoinCounter::OnDestroy() {
  if (platform::Engine* e = platform::Engine::current()) e->RemoveFrameClient(this);
}

std::string CoinCounter::ChangeText(int delta) {
  if (delta >= 0) return "+" + std::to_string(delta);
  // Widened before negating, because the lowest int has no positive counterpart.
  return "\u2212" + std::to_string(-static_cast<long long>(delta));
}

bool CoinCounter::Read(int& value) const {
  if (!source) return false;
  const std::string& t = source->text;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be a number: 12a and an empty text are both rejected.
  return error == std::errc() && end == t.data() + t.size();
}

void CoinCounter::Start() {
  if (!source || !shown) return;
  if (change) change->SetActive(false);
  started_ = true;
}

void CoinCounter::Update() {
  if (!started_) return;
  int value = 0;
  if (!Read(value)) {
    // Not a number (a template's placeholder, say): shown as it is.
    shown->text = source->text;
    return;
  }
  if (!known_) {
    // The balance the board starts with is no change.
    known_ = true;
    target_ = from_ = displayed_ = value;
  } else if (value != target_) {
    const int delta = value - target_;
    // Starts from the number on screen, not the old target: if a count from 100 to 120 shows 115
    // when the balance becomes 130, the change reads +10 and the count runs from 115 to 130.
    from_ = displayed_;
    target_ = value;
    countStart_ = platform::Time::time();
    counting_ = !platform::Accessibility().reducedMotion;
    if (change && changeText) {
      changeText->text = ChangeText(delta);
      const platform::Color colour = delta > 0 ? gainColor : lossColor;
      if (changeChip)
        changeChip->color = colour;
      else
        changeText->color = colour;
      change->SetActive(true);
      platform::PlayAnimationInChildren(change, kChangeClip);
    }
    if (delta > 0) FeedbackSounds::Play(FeedbackSounds::kCoin);
  }
  if (counting_) {
    const double t = (platform::Time::time() - countStart_) / kCountSeconds;
    if (t >= 1) {
      counting_ = false;
    } else {
      const double eased = 1 - (1 - t) * (1 - t);
      displayed_ = from_ + static_cast<int>(std::lround((target_ - from_) * eased));
    }
  }
  // Lands on the exact target when a count ends, and goes there at once with reduced motion.
  if (!counting_) displayed_ = target_;
  const std::string text = std::to_string(displayed_);
  if (shown->text != text) shown->text = text;
}
