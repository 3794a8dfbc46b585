/*
 * Runs the engine's frames from browser callbacks. Schedule asks for one animation frame; its
 * callback asks the frame policy whether to run, then either schedules again or arms a timer that
 * calls Schedule at the next deadline. The exported functions at the end pass the page's calls to
 * hooks kept in one static, and give fallback answers until those are set.
 */
#include "platform/backend/web/WebLoop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "platform/core/FrameStep.h"

// clang-format off
// The last frames' start and cost, for the frame benchmark (bench/web_frames.mjs) to read.
EM_JS(void, bv_note_frame, (double startMs, double workMs), {
  const frames = BrivolanWeb.frames;
  frames.push([startMs, workMs]);
  if (frames.length > 2000) frames.splice(0, frames.length - 1000);
});
// clang-format on

namespace platform {

WebLoop::WebLoop(Engine& engine, std::function<void()> frameDone)
    : engine_(engine), frameDone_(std::move(frameDone)) {}

void WebLoop::Schedule() {
  if (frameScheduled_) return;
  frameScheduled_ = true;
  // The coming frame arms a timer again when it ends, so the old one would only ask twice.
  if (timer_) {
    emscripten_clear_timeout(timer_);
    timer_ = 0;
  }
  emscripten_request_animation_frame(
      [](double now, void* self) -> EM_BOOL {
        static_cast<WebLoop*>(self)->OnAnimationFrame(now);
        return false;
      },
      this);
}

void WebLoop::OnAnimationFrame(double nowMs) {
  frameScheduled_ = false;
  // Starts the clock at the first callback, so the first elapsed time is 0.
  if (lastMs_ < 0) lastMs_ = nowMs;
  const FrameStep step = NextFrameStep(engine_, (nowMs - lastMs_) / 1000);
  if (!step.run) {
    ArmTimer();
    return;
  }
  // Moves only when a frame runs, so skipped time is carried over: callbacks at 100, 108 and 116
  // ms with 108 skipped give 16 ms at 116.
  lastMs_ = nowMs;
  const double started = emscripten_get_now();
  engine_.Frame(step.dt);
  if (frameDone_) frameDone_();
  bv_note_frame(nowMs, emscripten_get_now() - started);
  const auto wait = SecondsUntilNextFrame(engine_);
  if (wait && *wait <= 0)
    Schedule();
  else
    ArmTimer();
}

void WebLoop::ArmTimer() {
  const auto wait = SecondsUntilNextFrame(engine_);
  if (!wait || timer_) return;
  const double ms = *wait * 1000;
  timer_ = emscripten_set_timeout(
      [](void* self) {
        auto* loop = static_cast<WebLoop*>(self);
        loop->timer_ = 0;
        loop->Schedule();
      },
      ms, this);
}

namespace {
WebPageHooks& Hooks() {
  static WebPageHooks hooks;
  return hooks;
}
// One buffer behind the returned pointers: a text lasts until the next call that answers with a
// string, so the page must read it before then.
std::string& Answer() {
  static std::string answer;
  return answer;
}
}  // namespace

void SetWebPageHooks(WebPageHooks hooks) {
  Hooks() = std::move(hooks);
}

}  // namespace platform

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* brivolan_command(const char* line) {
  auto& hooks = platform::Hooks();
  platform::Answer() = hooks.command ? hooks.command(line) : "error: not started\n";
  return platform::Answer().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* brivolan_locate(const char* what) {
  auto& hooks = platform::Hooks();
  platform::Answer() = hooks.locate ? hooks.locate(what) : "";
  return platform::Answer().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* brivolan_import_progress(const char* text) {
  auto& hooks = platform::Hooks();
  platform::Answer() = hooks.importText ? hooks.importText(text) : "not started";
  return platform::Answer().c_str();
}
EMSCRIPTEN_KEEPALIVE int brivolan_language() {
  auto& hooks = platform::Hooks();
  return hooks.language ? hooks.language() : -1;
}
EMSCRIPTEN_KEEPALIVE int brivolan_busy() {
  auto& hooks = platform::Hooks();
  return hooks.busy && hooks.busy() ? 1 : 0;
}
}
