// The click sound, the sound toggle, the kept sound object and the level-complete hook.
#include <gtest/gtest.h>

#include <vector>

#include "../menus/GameTestSupport.h"
#include "platform/ui/Audio.h"
#include "windows/ButtonSoundLogic.h"
#include "windows/DontDestroySound.h"
#include "windows/SoundClass.h"

using gametest::GameTest;
using namespace platform;

namespace {

class Sound : public GameTest {
 protected:
  AudioSource* ClickSource() {
    GameObject* o = FindObject(Click::kSoundObject);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }
  ButtonSoundLogic* Toggle() {
    return engine.activeScene()->root()->Find("Bottom/Sound")->GetComponent<ButtonSoundLogic>();
  }
};

TEST_F(Sound, ANewSaveHasTheSoundOnAndTheToggleWritesEachPress) {
  SaveWithLanguage(0);
  Start(3);
  ButtonSoundLogic* toggle = Toggle();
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
  SaveValue elsewhere;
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
  EXPECT_TRUE(Click::enabled);
  Click::Play();
  EXPECT_TRUE(source->lastWasPlay());

  Toggle()->Toggle();  // off
  Click probe;
  probe.PlayBySavedSetting();  // reads the file: silent at once
  EXPECT_FALSE(source->lastWasPlay());
  Click::Play();  // still the value read at the scene's start
  EXPECT_TRUE(source->lastWasPlay());

  Press("PLAY");  // the next scene's Click reads the new setting
  Click::Play();
  EXPECT_FALSE(source->lastWasPlay());
  EXPECT_EQ(ClickSource(), source);  // the same object, kept
}

TEST_F(Sound, BeforeAnyClickStartedTheClickOnlyStops) {
  Start(0);
  Click::enabled = false;
  const int plays = ClickSource()->plays();
  Click::Play();
  EXPECT_EQ(ClickSource()->plays(), plays);
  EXPECT_GE(ClickSource()->stops(), 1);
}

TEST_F(Sound, OnlyOneSoundObjectHoweverOftenTheLanguageSceneLoads) {
  for (int i = 0; i < 3; ++i) Start(0);
  int kept = 0;
  for (auto& o : engine.persistentRoot()->children())
    if (o->alive() && o->name == Click::kSoundObject) ++kept;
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
  SoundClass hook;
  std::vector<int> calls;
  hook.onPlay.AddListener([&] { calls.push_back(1); });
  hook.onPlay.AddListener([&] { calls.push_back(2); });
  hook.Play();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
