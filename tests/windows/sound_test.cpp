// The click sound, the sound toggle, the kept sound object and the level-complete hook.
#include <gtest/gtest.h>

#include <vector>

#include "../menus/GameTestSupport.h"
#include "platform/ui/Audio.h"
#include "windows/KeptSoundObject.h"
#include "windows/LevelCompleteSound.h"
#include "windows/SoundToggle.h"

using gametest::GameTest;
using namespace platform;

namespace {

class Sound : public GameTest {
 protected:
  AudioSource* ClickSource() {
    GameObject* o = FindObject(ClickSound::kSoundObject);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }
  SoundToggle* Toggle() {
    return engine.activeScene()->root()->Find("Bottom/Sound")->GetComponent<SoundToggle>();
  }
};

TEST_F(Sound, ANewSaveHasTheSoundOnAndTheToggleWritesEachPress) {
  SaveWithLanguage(0);
  Start(3);
  SoundToggle* toggle = Toggle();
  EXPECT_TRUE(toggle->soundOn);
  EXPECT_TRUE(toggle->onIndicator->activeSelf());
  EXPECT_FALSE(toggle->offIndicator->activeSelf());
  for (bool expected : {false, true, false}) {
    toggle->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(Saved().soundOn, expected);
    EXPECT_EQ(toggle->onIndicator->activeSelf(), expected);
    EXPECT_EQ(toggle->offIndicator->activeSelf(), !expected);
  }
}

TEST_F(Sound, TheToggleKeepsWhatOthersSavedMeanwhile) {
  SaveWithLanguage(0);
  Start(3);
  SaveRecord elsewhere;
  elsewhere.Load();
  elsewhere.coins = 999;
  elsewhere.Save();
  Toggle()->Toggle();
  EXPECT_EQ(Saved().coins, 999);
  EXPECT_FALSE(Saved().soundOn);
}

TEST_F(Sound, ClickFollowsTheSettingReadWhenTheLastClickStarted) {
  Start(0);  // builds the kept sound object
  Press("English");
  AudioSource* source = ClickSource();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(ClickSound::enabled);
  ClickSound::Play();
  EXPECT_TRUE(source->lastWasPlay());

  Toggle()->Toggle();  // off
  ClickSound probe;
  probe.PlayBySavedSetting();  // reads the file: silent at once
  EXPECT_FALSE(source->lastWasPlay());
  ClickSound::Play();  // still the value read at the scene's start
  EXPECT_TRUE(source->lastWasPlay());

  Press("PLAY");  // the next scene's ClickSound reads the new setting
  ClickSound::Play();
  EXPECT_FALSE(source->lastWasPlay());
  EXPECT_EQ(ClickSource(), source);  // the same object, kept
}

TEST_F(Sound, BeforeAnyClickStartedTheClickOnlyStops) {
  Start(0);
  ClickSound::enabled = false;
  const int plays = ClickSource()->plays();
  ClickSound::Play();
  EXPECT_EQ(ClickSource()->plays(), plays);
  EXPECT_GE(ClickSource()->stops(), 1);
}

TEST_F(Sound, OnlyOneSoundObjectHoweverOftenTheLanguageSceneLoads) {
  for (int i = 0; i < 3; ++i) Start(0);
  int kept = 0;
  for (auto& o : engine.persistentRoot()->children())
    if (o->alive() && o->name == ClickSound::kSoundObject) ++kept;
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(ClickSource()->clip, "sounds/click");
}

TEST_F(Sound, TheClipsAreShipped) {
  Application::SetContentPath(BRIVOLAN_SOURCE_DIR "/content");
  for (const char* clip : {"sounds/click", "sounds/complete"}) {
    auto file = Resources::Resolve(clip);
    ASSERT_TRUE(file.has_value()) << clip;
    EXPECT_EQ(file->substr(file->size() - 4), ".wav");  // plays in every browser
  }
}

TEST_F(Sound, TheLevelHookCallsItsListenersInOrder) {
  LevelCompleteSound hook;
  std::vector<int> calls;
  hook.onPlay.AddListener([&] { calls.push_back(1); });
  hook.onPlay.AddListener([&] { calls.push_back(2); });
  hook.Play();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
