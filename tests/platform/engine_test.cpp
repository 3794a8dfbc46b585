/*
 * Drives an engine by hand with fixed time steps and checks when scripts are called, how removals
 * and scene changes take effect, and when a suspended routine comes back. The usual path is to
 * register a scene as a build function, load it, run frames or a longer advance, and compare the
 * outcome. Small components append to one global log; comparing it whole makes a missing, doubled
 * or misplaced call fail, so it must be cleared wherever earlier calls are not expected. Raw
 * pointers taken during a build are valid only until their object is swept. The closing tests
 * cover the object tree, prefabs and random ranges without the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

using namespace platform;

namespace {
// Shared by all components here, so the order of its entries is the order of calls across objects.
// EngineTest clears it before a test; a test outside that fixture must do so itself.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void Update() override { g_calls.push_back(tag_ + ".Update"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// Creates a child with its own recorder during its first update.
class Spawner : public Component {
 public:
  // Awake runs inside AddComponent, so "child.Awake" is logged ahead of "spawned". Without the
  // flag another child would be added on every update.
  void Update() override {
    if (spawned) return;
    spawned = true;
    gameObject()->CreateChild("child")->AddComponent<Recorder>("child");
    g_calls.push_back("spawned");
  }
  bool spawned = false;
};

class Waiter : public Component {
 public:
  std::vector<double> woke;
  // Logs the game time after each wait. The second wait counts from the moment the first one
  // ended, so a start at 0.1 gives 1.1 and then 1.6.
  Routine WaitTwice() {
    co_await Wait(1.0);
    woke.push_back(Time::time());
    co_await Wait(0.5);
    woke.push_back(Time::time());
  }
};

struct EngineTest : ::testing::Test {
  // The previous test's engine may log OnDestroy calls while it is being destroyed, after that
  // test's last check; clearing here keeps them out of the next one.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};
}  // namespace

TEST_F(EngineTest, LifeCycleRunsAwakeThenStartThenUpdateInTreeOrder) {
  engine.RegisterScene(0, [](Scene& s) {
    auto* a = s.CreateObject("a");
    a->AddComponent<Recorder>("a");
    a->CreateChild("a1")->AddComponent<Recorder>("a1");
    s.CreateObject("b")->AddComponent<Recorder>("b");
  });
  engine.LoadSceneImmediately(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a1.Awake", "b.Awake"}));
  // Drops the Awake calls made by the load, so that the next comparison holds only what the frame
  // does: all Starts first, then all Updates.
  g_calls.clear();
  engine.Frame(0.016);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a1.Start", "b.Start", "a.Update",
                                               "a1.Update", "b.Update"}));
}

TEST_F(EngineTest, InactiveObjectsStartWhenFirstActivated) {
  GameObject* hidden = nullptr;
  engine.RegisterScene(0, [&](Scene& s) {
    hidden = s.CreateObject("hidden");
    // The object is still active when the component is added, so Awake runs during the build; only
    // Start is held back by the deactivation on the next line.
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
  });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake"}));
  // A Start held back by an inactive object does not count as pending work; otherwise a hidden
  // object would keep the engine drawing frames.
  EXPECT_FALSE(engine.needsFrame());
  hidden->SetActive(true);
  EXPECT_TRUE(engine.needsFrame());
  engine.Frame(0.016);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.Start", "h.Update"}));
}

TEST_F(EngineTest, ObjectsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("root")->AddComponent<Spawner>(); });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  // The child gets neither Start nor Update in the frame that creates it. Both come in the second
  // frame, in that order.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "spawned"}));
  engine.Frame(0.016);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"child.Awake", "spawned", "child.Start", "child.Update"}));
}

TEST_F(EngineTest, DestroyDuringAFrameTakesEffectAfterTheUpdates) {
  GameObject* victim = nullptr;
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      Destroy(victim);
      g_calls.push_back(std::string("alive after Destroy: ") +
                        (victim->GetComponent<Recorder>() ? "no" : "yes"));
    }
  };
  engine.RegisterScene(0, [&](Scene& s) {
    // The killer is created before the victim, so its Update comes first and the victim's own
    // Update is still to come when it is marked.
    s.CreateObject("killer")->AddComponent<Killer>();
    victim = s.CreateObject("victim");
    victim->AddComponent<Recorder>("v");
  });
  engine.LoadSceneImmediately(0);
  // The target can be set only after the load, since the victim does not exist yet when the killer
  // is added.
  engine.activeScene()->root()->Find("killer")->GetComponent<Killer>()->victim = victim;
  Weak<GameObject> handle(victim);
  g_calls.clear();
  engine.Frame(0.016);
  // The victim's Update is skipped once it is marked; OnDestroy runs at the sweep.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"v.Start", "alive after Destroy: yes", "v.OnDestroy"}));
  // The weak handle reads as empty after the sweep, whereas the raw pointer `victim` is dangling
  // by now and must not be followed.
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.activeScene()->root()->Find("victim"), nullptr);
}

namespace {
// The moments at which game code may destroy something: each must defer the removal to a
// sweep, so that nothing is freed under a caller that is still running.
enum class Moment { DuringBuild, DuringFrame, BetweenFrames };
// Found by GoogleTest through the argument's namespace when it prints a parameter; the suite below
// also uses it to build test names.
void PrintTo(Moment m, std::ostream* os) {
  *os << (m == Moment::DuringBuild   ? "DuringBuild"
          : m == Moment::DuringFrame ? "DuringFrame"
                                     : "BetweenFrames");
}

// Removes itself, or its whole object, as soon as it is added: what a second instance of a
// component that must be the only one does.
class RemovesItself : public Recorder {
 public:
  RemovesItself(std::string tag, bool wholeObject)
      : Recorder(std::move(tag)), wholeObject_(wholeObject) {}
  // Runs while AddComponent is still on the stack, so the removal must wait: the caller has yet to
  // receive the pointer and will use it.
  void Awake() override {
    Recorder::Awake();
    if (wholeObject_)
      Destroy(gameObject());
    else
      Destroy(this);
  }
  // Written by the caller after the component has marked itself, which touches its memory at the
  // very point where an immediate removal would have freed it.
  int uses = 0;

 private:
  bool wholeObject_;
};

// Takes another object with it when it goes.
class TakesAlong : public Recorder {
 public:
  using Recorder::Recorder;
  // Logs before destroying the other object, so that this entry precedes the other's OnDestroy
  // even if that were to run at once.
  void OnDestroy() override {
    Recorder::OnDestroy();
    Destroy(other);
  }
  GameObject* other = nullptr;
};

// Runs a step of a test from inside a frame's updates, once.
class RunsInUpdate : public Component {
 public:
  std::function<void()> step;
  void Update() override {
    // The exchange empties the member before the call, so later frames find nothing to run. The
    // function taken out lives until the call has returned.
    if (step) std::exchange(step, nullptr)();
  }
};

std::vector<std::string> ChildNames(const GameObject& parent) {
  std::vector<std::string> names;
  for (auto& child : parent.children()) names.push_back(child->name);
  return names;
}

struct DestroyMomentTest : EngineTest, ::testing::WithParamInterface<Moment> {
  // Builds a scene with `build`, runs `step` at the moment of the case and returns once the
  // removal is due: after the build, after the frame, or after the frame that follows.
  void RunAtMoment(const std::function<void(Scene&)>& build, const std::function<void()>& step) {
    const Moment moment = GetParam();
    auto run = [&] {
      // Clearing right before the step leaves out the Awake calls of the build, so the expected
      // lists are the same for all three moments.
      g_calls.clear();
      step();
    };
    engine.RegisterScene(0, [&](Scene& s) {
      build(s);
      // Created after the test's own objects, so "runner" comes last in the child lists the tests
      // compare.
      auto* runner = s.CreateObject("runner")->AddComponent<RunsInUpdate>();
      if (moment == Moment::DuringBuild) run();
      // The stored copy of `run` refers to locals of this function. That holds because the frame
      // below runs it before the function returns.
      if (moment == Moment::DuringFrame) runner->step = run;
    });
    engine.LoadSceneImmediately(0);
    if (moment == Moment::BetweenFrames) run();
    // A step taken during the build gets no frame: its removals must be done by the time the load
    // returns.
    if (moment != Moment::DuringBuild) engine.Frame(0.016);
  }
};
}  // namespace

TEST_P(DestroyMomentTest, WhatRemovesItselfInAwakeStaysUsableByItsCallerUntilTheSweep) {
  GameObject* keeps = nullptr;
  GameObject* goes = nullptr;
  auto addAndUse = [](GameObject* host, const std::string& tag, bool wholeObject) {
    // Awake has already asked for the removal when this returns, yet the pointer must still be
    // valid for the lines that follow.
    auto* added = host->AddComponent<RemovesItself>(tag, wholeObject);
    // A weak handle turns empty as soon as its target is marked, before the sweep. That is why the
    // log says "marked" while the object can still be used.
    Weak<RemovesItself> handle(added);
    ++added->uses;
    g_calls.push_back(tag + " used on " + added->gameObject()->name + ", uses " +
                      std::to_string(added->uses) + (handle ? ", live" : ", marked"));
  };
  RunAtMoment(
      [&](Scene& s) {
        keeps = s.CreateObject("keeps");
        goes = s.CreateObject("goes");
      },
      [&] {
        addAndUse(keeps, "component", false);
        addAndUse(goes, "object", true);
      });
  // Both OnDestroy entries come after both uses: nothing was removed between the two additions.
  // The count is 1 twice because each addition makes its own instance.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"component.Awake", "component used on keeps, uses 1, marked",
                                      "object.Awake", "object used on goes, uses 1, marked",
                                      "component.OnDestroy", "object.OnDestroy"}));
  const GameObject& root = *engine.activeScene()->root();
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"keeps", "runner"}));
  // Only the component went in the first case; its host object stays, with an empty component
  // list.
  EXPECT_TRUE(keeps->components().empty());
  // Swept before any Start: nothing of them runs later.
  engine.Frame(0.016);
  // Still the six entries from above: the extra frame adds no Start, no Update and no second
  // OnDestroy.
  EXPECT_EQ(g_calls.size(), 6u);
}

TEST_P(DestroyMomentTest, WhatAnOnDestroyDestroysGoesInTheSameSweep) {
  GameObject* first = nullptr;
  RunAtMoment(
      [&](Scene& s) {
        // Before `first` in the tree: the sweep has passed it by the time it is destroyed.
        GameObject* second = s.CreateObject("second");
        second->AddComponent<Recorder>("second");
        first = s.CreateObject("first");
        first->AddComponent<TakesAlong>("first")->other = second;
      },
      [&] { Destroy(first); });
  // No further frame is run before this check, so a sweep that left objects marked by an OnDestroy
  // for the next time would miss the second entry.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy"}));
  EXPECT_EQ(ChildNames(*engine.activeScene()->root()), (std::vector<std::string>{"runner"}));
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, DestroyMomentTest,
                         ::testing::Values(Moment::DuringBuild, Moment::DuringFrame,
                                           Moment::BetweenFrames),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                           std::ostringstream name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the texts printed by PrintTo must keep to them.
                           PrintTo(info.param, &name);
                           return name.str();
                         });

namespace {
// OnDestroys that destroy a sibling which has already had its own, and an object kept across
// scene loads.
void BuildSceneThatTakesOthersAlong(Scene& s) {
  // Creation order matters: "earlier" must have had its OnDestroy before "first" is torn down and
  // destroys it again.
  GameObject* earlier = s.CreateObject("earlier");
  earlier->AddComponent<Recorder>("earlier");
  GameObject* kept = s.CreateObject("kept");
  kept->AddComponent<Recorder>("kept");
  // Puts the object under the persistent root, so it does not go with its siblings. When the scene
  // is replaced, only the OnDestroy of "second" removes it.
  DontDestroyOnLoad(kept);
  s.CreateObject("first")->AddComponent<TakesAlong>("first")->other = earlier;
  s.CreateObject("second")->AddComponent<TakesAlong>("second")->other = kept;
}
}  // namespace

// Uses no fixture because the engine has to be destroyed inside the loop body: in the shutdown
// case its destructor is what produces the log.
TEST(SceneTeardown, WhatAnOnDestroyDestroysWhileItsSceneGoesHasOneOnDestroy) {
  for (bool shutDown : {false, true}) {
    SCOPED_TRACE(shutDown ? "engine shut down" : "scene replaced");
    {
      Engine engine;
      engine.RegisterScene(0, BuildSceneThatTakesOthersAlong);
      engine.RegisterScene(1, [](Scene&) {});
      engine.LoadSceneImmediately(0);
      engine.Frame(0.016);
      g_calls.clear();
      if (!shutDown) {
        engine.LoadScene(1);
        engine.Frame(0.016);
        // The kept object, marked while the old scene was going, is gone by the end of that same
        // frame rather than one frame later.
        EXPECT_TRUE(engine.persistentRoot()->children().empty());
      }
    }
    // The same list is expected both ways. "kept" comes last although it was created second, and
    // "earlier" appears once although it is destroyed a second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"earlier.OnDestroy", "first.OnDestroy",
                                                 "second.OnDestroy", "kept.OnDestroy"}));
  }
}

TEST_F(EngineTest, RoutinesWaitGameTimeAndNeverResumeInTheirOwnFrame) {
  Waiter* w = nullptr;
  engine.RegisterScene(0, [&](Scene& s) { w = s.CreateObject("w")->AddComponent<Waiter>(); });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.1);
  // Runs the routine up to its first wait. The frame above brought the time to 0.1, so the
  // deadline is 0.1 + 1.0 = 1.1.
  w->StartCoroutine(w->WaitTwice());
  ASSERT_TRUE(engine.nextDeadline().has_value());
  EXPECT_NEAR(*engine.nextDeadline(), 1.1, 1e-9);
  // A waiting routine is reported through the deadline only: the host may sleep until then instead
  // of drawing frames.
  EXPECT_FALSE(engine.needsFrame());
  // Brings the time to 1.05, one step short of the deadline. The next advance passes 1.1 and ends
  // at 1.15.
  engine.Advance(0.95, 0.05);
  EXPECT_TRUE(w->woke.empty());
  engine.Advance(0.1, 0.05);
  ASSERT_EQ(w->woke.size(), 1u);
  EXPECT_NEAR(w->woke[0], 1.1, 1e-6);
  engine.Advance(1.0, 0.05);
  ASSERT_EQ(w->woke.size(), 2u);
  // The second wait started at 1.1, not at 1.15 where the advance ended, so it is over at 1.6.
  EXPECT_NEAR(w->woke[1], 1.6, 1e-6);
  EXPECT_EQ(w->runningRoutines(), 0);
  EXPECT_FALSE(engine.nextDeadline().has_value());
}

TEST_F(EngineTest, RoutinesEndWithTheirComponentAndWhenTheObjectIsDeactivated) {
  Waiter* w = nullptr;
  GameObject* o = nullptr;
  engine.RegisterScene(0, [&](Scene& s) {
    o = s.CreateObject("w");
    w = o->AddComponent<Waiter>();
  });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.1);
  w->StartCoroutine(w->WaitTwice());
  o->SetActive(false);
  // Checked without a frame in between: deactivation ends the routine at once, and activating the
  // object again does not revive it.
  EXPECT_EQ(w->runningRoutines(), 0);
  o->SetActive(true);
  // Longer than both waits together (1.5), so a surviving routine would have logged its times.
  engine.Advance(2.0);
  EXPECT_TRUE(w->woke.empty());

  w->StartCoroutine(w->WaitTwice());
  // The routine is suspended inside a member function of this component; resuming it after the
  // sweep would write to freed memory. The check below goes through the owner because `w` is
  // dangling.
  Destroy(w);
  engine.Advance(2.0);
  EXPECT_EQ(o->GetComponent<Waiter>(), nullptr);
}

namespace {
struct HideCase {
  const char* name;
  bool hideParent;  // its parent rather than its own object
  // With 0 the routine hides the object before its first suspension, while StartCoroutine is still
  // running it; with 1 it does so after being resumed.
  int waitsBefore;  // waits the routine has come back from when it hides
  bool showAgainAtOnce;
  bool fromAnotherRoutine = false;  // started by another routine of the component, which ends too
};
void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

// Hides its own object (or its parent) at a chosen point of its routine, then goes on waiting.
class HidesItself : public Component {
 public:
  explicit HidesItself(HideCase c) : case_(c) {}
  // Hiding the parent leaves the object's own switch alone, so the routine must also end when only
  // an ancestor changes.
  GameObject* hidden() const { return case_.hideParent ? gameObject()->parent() : gameObject(); }
  // With waitsBefore = 1, the first wait completes and logs 0, then the object is hidden and the
  // routine reaches its second wait. It must not return from that one, so the log stays {0}.
  Routine HideThenWait() {
    for (int wait = 0; wait < 3; ++wait) {
      if (wait == case_.waitsBefore) {
        hidden()->SetActive(false);
        // The object is active again before the routine next suspends, so checking only the state
        // at that point would miss that it was hidden.
        if (case_.showAgainAtOnce) hidden()->SetActive(true);
      }
      co_await Wait(0.5);
      comeBackFrom.push_back(wait);
    }
  }
  // Nests one routine in another of the same component. Hiding must end both, including the outer
  // one when it is itself running the inner; the -1 would show that it survived.
  Routine StartHidingNextFrame() {
    co_await NextFrame();
    StartCoroutine(HideThenWait());
    co_await Wait(2.0);  // still waiting when the other one hides the object
    comeBackFrom.push_back(-1);
  }
  std::vector<int> comeBackFrom;

 private:
  HideCase case_;
};

struct RoutineHideTest : EngineTest, ::testing::WithParamInterface<HideCase> {};
}  // namespace

TEST_P(RoutineHideTest, ARoutineEndsWhenItsObjectIsDeactivatedWhateverItDoesAfterwards) {
  const HideCase& c = GetParam();
  HidesItself* h = nullptr;
  engine.RegisterScene(0, [&](Scene& s) {
    h = s.CreateObject("parent")->CreateChild("child")->AddComponent<HidesItself>(c);
  });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.1);
  h->StartCoroutine(c.fromAnotherRoutine ? h->StartHidingNextFrame() : h->HideThenWait());
  // Outlasts everything that could still run: three waits of 0.5 for the inner routine, or one
  // frame and a wait of 2.0 for the outer one.
  engine.Advance(3.0);
  std::vector<int> before;
  // Expects one entry for each wait finished before hiding: none for 0, {0} for 1. The outer
  // routine's -1 is never expected.
  for (int wait = 0; wait < c.waitsBefore; ++wait) before.push_back(wait);
  EXPECT_EQ(h->comeBackFrom, before);
  EXPECT_EQ(h->runningRoutines(), 0);
  // Shown again, nothing of the ended routine comes back.
  h->hidden()->SetActive(true);
  engine.Advance(3.0);
  EXPECT_EQ(h->comeBackFrom, before);
  // An ended routine must not leave its wake-up time behind, or the host would be woken for
  // nothing.
  EXPECT_FALSE(engine.nextDeadline().has_value());
}

// The cases cross who is hidden, when, whether it is shown again at once, and who started the
// routine. Where the last field is left out it is false.
INSTANTIATE_TEST_SUITE_P(
    EveryPoint, RoutineHideTest,
    ::testing::Values(HideCase{"OwnObjectBeforeItsFirstWait", false, 0, false},
                      HideCase{"ParentBeforeItsFirstWait", true, 0, false},
                      HideCase{"HiddenAndShownBeforeItsFirstWait", false, 0, true},
                      HideCase{"OwnObjectAfterAWait", false, 1, false},
                      HideCase{"HiddenAndShownAfterAWait", false, 1, true},
                      HideCase{"FromAnotherRoutineBeforeItsFirstWait", false, 0, false, true},
                      HideCase{"FromAnotherRoutineAfterAWait", false, 1, true, true}),
    [](const ::testing::TestParamInfo<HideCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RoutinesEndWhenTheirSceneIsReplaced) {
  Waiter* w = nullptr;
  engine.RegisterScene(0, [&](Scene& s) { w = s.CreateObject("w")->AddComponent<Waiter>(); });
  engine.RegisterScene(1, [](Scene& s) { s.CreateObject("other"); });
  engine.LoadSceneImmediately(0);
  engine.Frame(0.1);
  w->StartCoroutine(w->WaitTwice());
  // Only a request; the swap happens in the next frame. After that `w` is dangling, so the checks
  // ask the engine instead.
  engine.LoadScene(1);
  engine.Frame(0.1);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_FALSE(engine.nextDeadline().has_value());
  engine.Advance(2.0);  // nothing of the old scene runs
}

TEST_F(EngineTest, SceneLoadRequestedInAFrameHappensAfterIt) {
  struct Loader : Component {
    void Update() override {
      // The static call reaches the running engine. The load must wait, because the loader's own
      // scene would otherwise be torn down under its running Update.
      SceneManager::LoadScene(1);
      g_calls.push_back("after request, scene " +
                        std::to_string(SceneManager::GetActiveSceneIndex()));
    }
  };
  engine.RegisterScene(0, [](Scene& s) {
    s.CreateObject("loader")->AddComponent<Loader>();
    s.CreateObject("x")->AddComponent<Recorder>("old");
  });
  engine.RegisterScene(1, [](Scene& s) { s.CreateObject("y")->AddComponent<Recorder>("new"); });
  engine.LoadSceneImmediately(0);
  g_calls.clear();
  engine.Frame(0.016);
  // "old.Update" shows that the remaining updates still run after the request. The new scene gets
  // only its Awake in this frame; no Start follows yet.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"old.Start", "after request, scene 0", "old.Update",
                                               "old.OnDestroy", "new.Awake"}));
  EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(EngineTest, UnknownSceneIndexChangesNothing) {
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("x"); });
  engine.LoadSceneImmediately(0);
  // No scene is registered under -1: the request is dropped and the following frame runs on the
  // current scene.
  engine.LoadScene(-1);
  engine.Frame(0.016);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(EngineTest, KeptObjectsSurviveSceneLoads) {
  GameObject* kept = nullptr;
  engine.RegisterScene(0, [&](Scene& s) {
    kept = s.CreateObject("soundgame");
    kept->AddComponent<Recorder>("kept");
    DontDestroyOnLoad(kept);
  });
  engine.RegisterScene(1, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  engine.Frame(0.016);
  engine.LoadScene(1);
  engine.Frame(0.016);
  // Found by name after the change and at the same address: the object was carried over, not built
  // again.
  EXPECT_EQ(FindObject("soundgame"), kept);
  EXPECT_TRUE(kept->persistent());
}

TEST_F(EngineTest, KeyDownLastsOneFrame) {
  engine.RegisterScene(0, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  engine.PushKey(Key::Escape);
  EXPECT_TRUE(engine.needsFrame());
  engine.Frame(0.016);
  // The key can still be read after the frame has returned; it is the start or course of the next
  // frame that drops it.
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  engine.Frame(0.016);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

TEST_F(EngineTest, IdleSceneNeedsNoFrame) {
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("x")->AddComponent<Recorder>("x"); });
  engine.LoadSceneImmediately(0);
  EXPECT_TRUE(engine.needsFrame());  // its Start is pending
  engine.Frame(0.016);
  // The recorder has an Update, yet that alone does not ask for frames: only pending work does.
  EXPECT_FALSE(engine.needsFrame());
  EXPECT_FALSE(engine.nextDeadline().has_value());
}

// A long advance ends before the frame after its stop says so (a quit request in a script's
// wait); without one, or with one that never stops, it runs its whole time.
TEST_F(EngineTest, AnAdvanceEndsBeforeTheFrameAfterItsStopSaysSo) {
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("x")->AddComponent<Recorder>("x"); });
  engine.LoadSceneImmediately(0);
  // One engine serves all cases, so its time keeps growing; this is why each case clears the log
  // and measures from its own start time.
  const struct {
    int stopAfter;  // frames before the stop says so; -1: never
    int frames;
  } cases[] = {{-1, 60}, {0, 0}, {5, 5}, {60, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stopAfter);
    g_calls.clear();
    const double start = engine.time();
    int asked = 0;
    // The stop is asked before each frame. With stopAfter = 5 the first five calls see 0 to 4 and
    // answer no, the sixth sees 5 and answers yes, so five frames run.
    engine.Advance(1.0, 1.0 / 60.0, [&] { return c.stopAfter >= 0 && asked++ >= c.stopAfter; });
    const auto updates = std::count(g_calls.begin(), g_calls.end(), std::string("x.Update"));
    // Sixty steps of 1/60 must make exactly 60 frames: rounding must not leave a sliver of time
    // that becomes a 61st.
    EXPECT_EQ(updates, c.frames);
    EXPECT_NEAR(engine.time() - start, c.frames / 60.0, 1e-9);
  }
  g_calls.clear();
  engine.Advance(1.0, 1.0 / 60.0, [] { return false; });
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string("x.Update")), 60);
}

TEST(ObjectTree, SiblingOrderFindAndComponentLookup) {
  Engine engine;
  engine.RegisterScene(0, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  GameObject* root = engine.activeScene()->CreateObject("root");
  for (const char* n : {"a", "b", "c", "d"}) root->CreateChild(n);
  // From "abcd", moving c to the front gives "cabd"; moving a to the end then gives "cbda".
  root->Find("c")->SetSiblingIndex(0);
  root->Find("a")->SetSiblingIndex(99);  // clamped to the last position
  std::string order;
  for (auto& c : root->children()) order += c->name;
  EXPECT_EQ(order, "cbda");

  GameObject* deep = root->Find("b")->CreateChild("inner");
  deep->AddComponent<Recorder>("r");
  EXPECT_EQ(root->Find("b/inner"), deep);
  // The path starts at the object named "root" created here and leaves out the scene's own root
  // above it.
  EXPECT_EQ(deep->Path(), "root/b/inner");
  EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
  root->Find("b")->SetActive(false);
  // The search skips inactive objects unless passed true. Only "b" was switched off, but that
  // makes everything below it inactive too.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_FALSE(deep->activeInHierarchy());
  EXPECT_EQ(FindObject("inner"), nullptr);  // only active objects are found by name
}

TEST(ObjectTree, InstantiateBuildsAFreshCopyUnderTheParent) {
  Engine engine;
  engine.RegisterScene(0, [](Scene&) {});
  engine.LoadSceneImmediately(0);
  GameObject* parent = engine.activeScene()->CreateObject("grid");
  // A prefab is a name and a function that fills a new root, so each instance runs the function
  // again and shares no children with another.
  Prefab tile{"Tile", [](GameObject& root) { root.CreateChild("Text"); }};
  GameObject* a = Instantiate(tile, parent);
  GameObject* b = Instantiate(tile, parent);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_NE(b->Find("Text"), nullptr);
  EXPECT_NE(a->id(), b->id());
  // A prefab without a build function gives null instead of an empty object, so callers have to
  // check the result.
  EXPECT_EQ(Instantiate(Prefab{}, parent), nullptr);
}

TEST(RandomRange, IsHalfOpenAndRepeatableWithASeed) {
  Random::InitState(42);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[static_cast<size_t>(v)];
  }
  // An even spread gives 1000 hits per value; 800 leaves ample room, and the fixed seed makes the
  // outcome the same on every run.
  for (int n : seen) EXPECT_GT(n, 800);
  // With an empty or reversed range the lower argument comes back unchanged. The range from -2 to
  // -1 holds a single value, as the upper end is excluded.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(7, 2), 7);
  EXPECT_EQ(Random::Range(-2, -1), -2);

  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
  // The shuffle generator follows the fixed seed too.
  Random::InitState(9);
  auto g1 = ClockSeededGenerator();
  Random::InitState(9);
  auto g2 = ClockSeededGenerator();
  // The wide range makes it very unlikely that two differently seeded generators would agree by
  // chance.
  EXPECT_EQ(g1.Next(0, 1 << 30), g2.Next(0, 1 << 30));
  // The seed is state shared by the whole process, so the test lets go of it at the end; later
  // tests would otherwise inherit the fixed sequence.
  Random::UseClock();
}
