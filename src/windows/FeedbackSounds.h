#pragma once
// The short sounds that answer the player's actions: a word that cannot be, a solved word,
// coins arriving, a finished word set. Each is a child of the kept sound object named after
// it, and plays only while the sound is on (the setting as ClickSound last read it).
#include <string>

class FeedbackSounds {
 public:
  static constexpr const char* kError = "error";
  static constexpr const char* kSolve = "solve";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kCelebrate = "celebrate";

  // Plays the named sound from its start; silent with the sound off. A missing sound object is
  // logged and stays silent.
  static void Play(const std::string& name);
  // A short vibration of the phone, where the browser offers one, with the sound on.
  static void Buzz(int milliseconds);
};
