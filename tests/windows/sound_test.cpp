// The click sound, the sound toggle, the kept sound object and the level-complete hook.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../menus/GameTestSupport.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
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

  Toggle()->Toggle();                // off
  ClickSound::PlayBySavedSetting();  // reads the file: silent at once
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

// Every control of the four scenes, the hidden windows' included, clicks once when pressed with
// the sound on and never with it off. The sound toggle clicks when it turns the sound on.
TEST_F(Sound, EveryControlClicksOnceWithTheSoundOnAndNeverWithItOff) {
  Application::SetContentPath(BRIVOLAN_SOURCE_DIR "/content");
  Resources::ClearCache();
  struct Control {
    std::string path;
    int index;  // among the controls with that path, in tree order
  };
  auto controls = [&] {
    std::vector<Control> out;
    std::map<std::string, int> seen;
    std::vector<GameObject*> pending{engine.activeScene()->root()};
    while (!pending.empty()) {
      GameObject* o = pending.front();
      pending.erase(pending.begin());
      if (auto* s = o->GetComponent<Selectable>(); s && s->interactable)
        out.push_back({o->Path(), seen[o->Path()]++});
      for (int i = 0; i < o->childCount(); ++i) pending.push_back(o->GetChild(i));
    }
    return out;
  };
  auto find = [&](const Control& c) -> GameObject* {
    int index = 0;
    GameObject* found = nullptr;
    std::vector<GameObject*> pending{engine.activeScene()->root()};
    while (!pending.empty() && !found) {
      GameObject* o = pending.front();
      pending.erase(pending.begin());
      if (o->GetComponent<Selectable>() && o->Path() == c.path && index++ == c.index) found = o;
      for (int i = 0; i < o->childCount(); ++i) pending.push_back(o->GetChild(i));
    }
    return found;
  };
  int checked = 0;
  for (const bool soundOn : {true, false}) {
    for (const int scene : {0, 3, 1, 2}) {
      SaveRecord record;
      record.language = scene == 0 ? -1 : 0;  // the language scene shows its list
      record.soundOn = soundOn;
      record.coins = 5000;
      record.completedLevels[0] = 21;  // the start screen offers the reset
      record.Save();
      Random::InitState(11);  // the same decoys, so the same tiles, at every load
      Start(scene);
      ASSERT_EQ(engine.activeSceneIndex(), scene);
      for (const Control& c : controls()) {
        SCOPED_TRACE(std::to_string(scene) + " " + c.path + " #" + std::to_string(c.index) +
                     (soundOn ? " sound on" : " sound off"));
        record.Save();
        Random::InitState(11);
        Start(scene);
        GameObject* object = find(c);
        ASSERT_NE(object, nullptr);
        for (GameObject* o = object; o; o = o->parent()) o->SetActive(true);
        Frames(1);
        AudioSource* source = ClickSource();
        ASSERT_NE(source, nullptr);
        const int before = source->plays();
        object->GetComponent<Selectable>()->Press();
        const bool clicks = c.path == "Bottom/Sound" ? !soundOn : soundOn;
        EXPECT_EQ(source->plays() - before, clicks ? 1 : 0);
        ++checked;
      }
    }
  }
  // Not an empty sweep: the tiles, the level and language buttons and the built controls.
  EXPECT_GT(checked, 60);
}

}  // namespace
