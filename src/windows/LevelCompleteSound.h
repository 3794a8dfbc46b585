#pragma once
// The sound hook of a completed level: an event whose listeners the scene provides (the board
// fires it only while the sound is on).
#include "platform/core/Object.h"
#include "platform/ui/Controls.h"

class LevelCompleteSound : public platform::Component {
 public:
  class Sound : public platform::Event<> {};

  Sound onPlay;

  // Calls every listener of `soundS`, in the order the scene added them.
  void Play() { onPlay.Invoke(); }
};
