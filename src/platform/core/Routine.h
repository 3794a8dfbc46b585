#pragma once
// Timed routines: C++20 coroutines owned by a component. They resume between frames once
// their wait is over, and end with the component or when its object is deactivated.
//
//   platform::Routine LoadNextScene() {
//     co_await platform::Wait(2.0);
//     platform::SceneManager::LoadScene(next);
//   }
//   ...
//   StartCoroutine(LoadNextScene());
#include <coroutine>
#include <cstdint>
#include <utility>

namespace platform {

class Routine {
 public:
  struct promise_type {
    double wakeAt = 0;           // game time at which the routine may resume
    std::int64_t wakeFrame = 0;  // never resumes in the frame in which it waited
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs the routine until its next wait if it is due at `now` in frame `frame`.
  void ResumeIfDue(double now, std::int64_t frame);
  // The game time of the next resumption (a very large value when done).
  double wakeAt() const;

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// co_await Wait(seconds): resumes in the first frame whose game time has reached the end of
// the wait, and never in the frame that started it.
struct Wait {
  double seconds = 0;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
