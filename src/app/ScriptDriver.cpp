/*
 * Carries out script commands against the running engine and answers each on an output stream. A
 * line is trimmed and split at its first space into a command and an argument; the command's
 * helper returns an error text, and an empty one becomes "ok". Taps and keys go in as queued
 * input, followed by frames, so their effects have had time to show before the answer is written.
 * Dumping, finding and expecting all compare or print texts in the same escaped form, so a text
 * copied from a dump can be given back to a later command.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/io/Application.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScrollRect.h"

namespace app {
namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  // A text of whitespace alone has no first character to keep; going on with npos would make
  // substr throw.
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Keeps a text on one line and inside one tab-separated field: a line break becomes a backslash
// and an n, and carriage returns vanish. Scripts must write multi-line labels in this form.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c != '\r')
      out += c;
  }
  return out;
}

// Searches depth first, the object's own text before its children's. An inactive or dying child is
// passed over with everything beneath it.
const platform::Text* FirstText(const platform::GameObject& o) {
  if (auto* t = o.GetComponent<platform::Text>()) return t;
  for (auto& c : o.children())
    if (c->activeSelf() && !c->destroyingNow())
      if (auto* t = FirstText(*c)) return t;
  return nullptr;
}

std::string FormatNumber(float v) {
  // Values within 0.0001 of a whole number lose their decimals: 3.00005 gives "3", while 0.5 gives
  // "0.50".
  if (std::fabs(v - std::round(v)) < 1e-4f)
    return std::to_string(static_cast<long>(std::lround(v)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
}  // namespace

DumpEntry Describe(const platform::GameObject& o) {
  DumpEntry e;
  // The first match decides the kind, so an object holding both a control and a Text is listed as
  // the control.
  if (auto* toggle = o.GetComponent<platform::Toggle>()) {
    e.kind = toggle->isOn() ? "toggle-on" : "toggle-off";
  } else if (auto* button = o.GetComponent<platform::Button>()) {
    e.kind = button->interactable ? "button" : "button-off";
  } else if (auto* slider = o.GetComponent<platform::Slider>()) {
    e.kind = "slider=" + FormatNumber(slider->value) + "/" + FormatNumber(slider->maxValue);
  } else if (o.GetComponent<platform::Text>()) {
    e.kind = "text";
  } else {
    return e;
  }
  if (auto* t = FirstText(o)) e.text = Escape(t->text);
  return e;
}

ScriptDriver::ScriptDriver(platform::Engine& engine, platform::EventSystem& events,
                           ShotFunction shot)
    : engine_(engine), events_(events), shot_(std::move(shot)) {}

// Always runs at least one frame and at most eight, about 0.13 seconds of game time. It stops
// early once no load is pending and every enabled component has started.
void ScriptDriver::Settle() {
  // Let a requested scene load happen and new components start, as the next frames would.
  for (int i = 0; i < 8; ++i) {
    engine_.Frame(kFrame);
    if (!engine_.loadPending()) {
      bool unstarted = false;
      engine_.ForEachActive([&](platform::GameObject& o) {
        for (auto& c : o.components())
          if (!c->started() && c->isActiveAndEnabled()) unstarted = true;
      });
      if (!unstarted) break;
    }
  }
}

namespace {
// The object's ancestor just under the scene root (or the object itself): windows and panels
// are such top-level objects, drawn in their sibling order.
const platform::GameObject* TopLevel(const platform::GameObject* o) {
  while (o && o->parent() && o->parent()->parent()) o = o->parent();
  // Null comes back as null, so a hit test that found nothing can be passed in unchecked.
  return o;
}
}  // namespace

std::string ScriptDriver::Geometry(const platform::GameObject& object) const {
  const platform::Rect r = object.worldRect;
  // Less than half the area showing counts as clipped: a 100 by 40 control with a strip of 100 by
  // 15 left has 1500 of 4000, below the 2000 needed.
  const platform::Rect visible = platform::EventSystem::VisibleRect(object);
  // Clipped: mostly outside its scroll view's viewport, or covered by something drawn above it
  // (a window) where its middle is.
  bool clipped = visible.w * visible.h < 0.5f * r.w * r.h || visible.w < 1 || visible.h < 1;
  if (!clipped) {
    const platform::GameObject* hit = events_.HitTest(visible.Center()).object;
    const platform::GameObject* mine = TopLevel(&object);
    const platform::GameObject* above = TopLevel(hit);
    // Only a later sibling of this object's own top-level ancestor counts as covering it; a hit
    // inside the same window does not.
    if (hit && above != mine && above->parent() == mine->parent() &&
        above->GetSiblingIndex() > mine->GetSiblingIndex())
      clipped = true;
  }
  std::ostringstream out;
  out << static_cast<int>(std::lround(r.x)) << ',' << static_cast<int>(std::lround(r.y)) << ','
      << static_cast<int>(std::lround(r.w)) << ',' << static_cast<int>(std::lround(r.h))
      << (clipped ? " clipped" : " visible");
  return out.str();
}

std::string ScriptDriver::Dump() const {
  // Geometry reads world rectangles, so the layout must be current before the walk.
  engine_.Layout();
  std::ostringstream out;
  engine_.ForEachActive([&](platform::GameObject& o) {
    DumpEntry e = Describe(o);
    if (e.kind.empty()) return;
    out << '#' << o.id() << '\t' << e.kind << '\t' << e.text << '\t' << o.Path() << '\t'
        << Geometry(o) << '\n';
  });
  // The lone dot tells a reader where a list of unknown length ends.
  out << ".\n";
  return out.str();
}

FoundControl FindControl(platform::Engine& engine, const std::string& what) {
  engine.Layout();
  FoundControl found;
  // A longer text starting with '#' is always taken as an id, so a control whose label starts that
  // way can't be found by its label.
  if (what.size() > 1 && what[0] == '#') {
    const int id = std::atoi(what.c_str() + 1);
    engine.ForEachActive([&](platform::GameObject& o) {
      if (found.object || o.id() != id) return;
      found.object = &o;
      found.selectable = o.GetComponent<platform::Selectable>();
    });
    return found;
  }
  engine.ForEachActive([&](platform::GameObject& o) {
    if (found.object) return;
    auto* s = o.GetComponent<platform::Selectable>();
    // Unusable controls are passed over so that a later, usable one with the same text can still
    // match.
    if (!s || !s->interactable || !s->isActiveAndEnabled()) return;
    if (Describe(o).text == what) found = {&o, s};
  });
  return found;
}

platform::Rect ScrollIntoView(platform::Engine& engine, platform::GameObject& object) {
  for (platform::GameObject* p = object.parent(); p; p = p->parent())
    if (auto* scroll = p->GetComponent<platform::ScrollRect>()) {
      // Works from the innermost scroll view outwards. Each scroll moves the object, so the layout
      // is redone before the next view reads its rectangle.
      scroll->ScrollToShow(object.worldRect);
      engine.Layout();
    }
  return platform::EventSystem::VisibleRect(object);
}

std::string ScriptDriver::Tap(const std::string& what) {
  const FoundControl found = FindControl(engine_, what);
  platform::Selectable* target = found.selectable;
  if (!target) {
    return what.size() > 1 && what[0] == '#' ? "no active button " + what
                                             : "no active button with text \"" + what + "\"";
  }
  // Reached only for "#ID", since a search by text skips such controls.
  if (!target->interactable) return "button " + what + " is not interactable";
  platform::GameObject* object = target->gameObject();
  const platform::Rect visible = ScrollIntoView(engine_, *object);
  if (visible.w < 1 || visible.h < 1) return "button " + what + " is not visible";
  const platform::Vec2 at = visible.Center();
  auto hit = events_.HitTest(at);
  // The press would land on whatever is topmost at that point, so a control under a window is
  // reported as covered instead of tapped.
  if (hit.selectable != target)
    return "button " + what + " is covered by " +
           (hit.object ? hit.object->Path() : std::string("nothing"));
  engine_.PushPointer({platform::PointerPhase::Down, at, 0});
  // A frame between press and release lets the engine handle them as separate steps.
  engine_.Frame(kFrame);
  engine_.PushPointer({platform::PointerPhase::Up, at, 0});
  Settle();
  return "";
}

// Compares whole texts, not parts, and ignores visibility: an active text scrolled out of view
// still counts.
std::string ScriptDriver::Expect(const std::string& text, bool present) const {
  bool found = false;
  engine_.ForEachActive([&](platform::GameObject& o) {
    if (auto* t = o.GetComponent<platform::Text>(); t && Escape(t->text) == text) found = true;
  });
  if (found == present) return "";
  return present ? "no text \"" + text + "\" on screen" : "text \"" + text + "\" is on screen";
}

bool ScriptDriver::Run(const std::string& rawLine, std::ostream& out) {
  const std::string line = Trim(rawLine);
  // Blank lines and comments get no answer at all, not even "ok".
  if (line.empty() || line[0] == '#') return true;
  const size_t sp = line.find(' ');
  const std::string cmd = line.substr(0, sp);
  const std::string arg = sp == std::string::npos ? "" : Trim(line.substr(sp + 1));
  std::string error;
  if (cmd == "dump") {
    out << Dump();
  } else if (cmd == "tap") {
    error = arg.empty() ? "tap needs #ID or a text" : Tap(arg);
  } else if (cmd == "key") {
    if (arg == "back") {
      engine_.PushKey(platform::Key::Escape);
      Settle();
    } else {
      error = "unknown key '" + arg + "'";
    }
  } else if (cmd == "wait") {
    char* end = nullptr;
    double seconds = std::strtod(arg.c_str(), &end);
    // The negated comparison also rejects "nan", which strtod accepts; "inf" fails the upper limit
    // and "5s" the check for leftover characters.
    if (arg.empty() || end == arg.c_str() || *end || !(seconds >= 0) || seconds > 3600)
      error = "wait needs a number of seconds";
    else  // a quit request (SIGTERM) ends even an hour's wait at once
      engine_.Advance(seconds, kFrame, [] { return platform::Application::quitRequested(); });
  } else if (cmd == "shot") {
    if (arg.empty())
      error = "shot needs a file name";
    else
      error = shot_ ? shot_(arg) : "no renderer";
  } else if (cmd == "expect" || cmd == "expect-not") {
    error = Expect(arg, cmd == "expect");
  } else if (cmd == "clips") {
    // Every clip playing now: `#ID<TAB>CLIP<TAB>PATH`, then ".".
    engine_.ForEachActive([&](platform::GameObject& o) {
      if (auto* anim = o.GetComponent<platform::Animation>(); anim && anim->isPlaying())
        out << '#' << o.id() << '\t' << anim->playingName() << '\t' << o.Path() << '\n';
    });
    out << ".\n";
  } else if (cmd == "count") {
    // How many active objects have that path (the pieces of a confetti burst, say).
    int count = 0;
    engine_.ForEachActive([&](platform::GameObject& o) {
      if (o.Path() == arg) ++count;
    });
    if (arg.empty())
      error = "count needs a path";
    else
      out << count << '\n';
  } else if (cmd == "scene") {
    out << engine_.activeSceneIndex() << '\n';
  } else if (cmd == "quit") {
    quit_ = true;
  } else {
    error = "unknown command '" + cmd + "'";
  }
  // Picks up quit requests made by the game or a signal too; the current command still gets its
  // answer.
  if (platform::Application::quitRequested()) quit_ = true;
  if (error.empty()) {
    out << "ok\n";
  } else {
    out << "error: " << error << '\n';
  }
  // Flushed each time, so a program driving the game through a pipe can read the answer before
  // sending its next line.
  out.flush();
  return error.empty();
}

int ScriptDriver::RunAll(std::istream& in, std::ostream& out, bool stopOnError) {
  std::string line;
  int status = 0;
  // The quit flag is tested first, so no further line is waited for after quitting.
  while (!quit_ && std::getline(in, line)) {
    if (!Run(line, out)) {
      // Stays 1 even when later commands succeed.
      status = 1;
      if (stopOnError) break;
    }
  }
  return status;
}

}  // namespace app
