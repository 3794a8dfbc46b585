#include "platform/core/Routine.h"

#include <exception>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  // Routines are game code; an exception escaping one is a bug, but it must not take the whole
  // frame loop down with it. The routine ends here.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

void Routine::ResumeIfDue(double now, std::int64_t frame) {
  if (done()) return;
  auto& p = handle_.promise();
  if (now + 1e-9 < p.wakeAt || frame < p.wakeFrame) return;
  // The routine may start others on its component while it runs, which can move this
  // object; only the local copy of the handle is used from here on.
  auto h = handle_;
  h.resume();
}

double Routine::wakeAt() const {
  if (done()) return std::numeric_limits<double>::infinity();
  return handle_.promise().wakeAt;
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Engine* e = Engine::current();
  h.promise().wakeAt = (e ? e->time() : 0) + seconds;
  h.promise().wakeFrame = (e ? e->frameCount() : 0) + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Engine* e = Engine::current();
  h.promise().wakeAt = e ? e->time() : 0;
  h.promise().wakeFrame = (e ? e->frameCount() : 0) + 1;
}

}  // namespace platform
