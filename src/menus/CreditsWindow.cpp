/*
 * On the first opening the credits text is loaded, split into entries and turned into one list
 * item per entry; later openings reuse the items and only scroll back to the top. An item's height
 * comes from counting its wrapped lines, so long words are cut first and the count is made on the
 * very text that is shown.
 */
#include "menus/CreditsWindow.h"

#include <algorithm>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animation.h"

namespace {
// A line of nothing but blanks becomes empty here, and so ends an entry in ParseCredits.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Shown instead of the list when the credits text is missing or empty: the same credits ship
// beside the game in CREDITS.md.
const char* const kMissingHeading = "Credits";
const char* const kMissingBody =
    "The list of credits could not be read. It ships with the game as content/CREDITS.md.";
}  // namespace

// The first line of a block becomes the heading and the rest the body: "A\nb\nc\n\n\nD" gives A
// with the body "b\nc", then D with an empty body.
std::vector<CreditEntry> ParseCredits(std::string_view text) {
  std::vector<CreditEntry> entries;
  CreditEntry current;
  bool open = false;
  // Does nothing for a second blank line in a row, as no entry is open then. current is reset
  // because its strings have unspecified contents after the move.
  auto finish = [&] {
    if (open) entries.push_back(std::move(current));
    current = CreditEntry{};
    open = false;
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty()) {
      finish();
    } else if (!open) {
      current.heading = std::string(line);
      open = true;
    } else {
      if (!current.body.empty()) current.body += '\n';
      current.body += line;
    }
  }
  // The last block may end with the text instead of a blank line.
  finish();
  return entries;
}

int WrappedLines(std::string_view text, int charsPerLine) {
  // At least 1: with a width of 0 the loop that shortens a long word would never end.
  const int width = std::max(1, charsPerLine);
  int lines = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Greedy filling at spaces; a word longer than the line (an address) takes whole lines.
    int used = 0;
    // Starts at 1, so an empty line between two others still takes up its height.
    int count = 1;
    size_t at = 0;
    while (at <= line.size()) {
      size_t space = line.find(' ', at);
      if (space == std::string_view::npos) space = line.size();
      int word = utf8::CountCodePoints(line.substr(at, space - at));
      // The 1 is the space before the word. At width 10, "hello big world" fills 5, then 9;
      // "world" would need 15, so it starts a second line.
      const int need = used == 0 ? word : used + 1 + word;
      if (need <= width) {
        used = need;
      } else {
        if (used > 0) ++count;
        // A word of 120 characters at width 50 leaves 70, then 20: two extra lines, three in all,
        // and the next word continues after the 20.
        while (word > width) {
          word -= width;
          ++count;
        }
        used = word;
      }
      at = space + 1;
    }
    lines += count;
  }
  return lines;
}

// Spaces and line breaks are copied unchanged, and cuts fall between code points, so a multi-byte
// letter stays whole. At width 9, "assets/photos/cat" becomes "assets/", "photos/" and "cat": the
// first piece could hold 9 letters, but the search back from 9 to 7 finds the '/' at 7.
std::string BreakLongWords(std::string_view text, int charsPerLine) {
  const size_t width = static_cast<size_t>(std::max(1, charsPerLine));
  std::string out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find_first_of(" \n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string> letters = utf8::SplitCodePoints(text.substr(at, end - at));
    for (size_t from = 0; from < letters.size();) {
      size_t cut = std::min(letters.size(), from + width);
      if (cut < letters.size()) {
        // Prefer a break after a separator in the last third of the piece.
        for (size_t i = cut; i > from + width * 2 / 3; --i) {
          const std::string& c = letters[i - 1];
          if (c == "/" || c == "_" || c == "-" || c == ".") {
            cut = i;
            break;
          }
        }
      }
      // The first piece stays on the line where the word began; the later ones get their own.
      if (from > 0) out += '\n';
      for (size_t i = from; i < cut; ++i) out += letters[i];
      from = cut;
    }
    if (end < text.size()) out += text[end];
    at = end + 1;
  }
  return out;
}

// The template is a member object, whose address is never null, so its own truth value decides
// whether an address or nullptr is passed.
bool CreditsWindow::Wired() {
  return wiring_.Check(*this, "CreditsWindow",
                       {{"window", window},
                        {"title", title},
                        {"buttonLabel", buttonLabel},
                        {"closeLabel", closeLabel},
                        {"list", list},
                        {"scroll", scroll},
                        {"entryTemplate", entryTemplate ? &entryTemplate : nullptr}});
}

void CreditsWindow::Start() {
  if (!Wired()) return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::credits[lang]);
  buttonLabel->text = std::string(GameTables::credits[lang]);
  closeLabel->text = std::string(GameTables::ok[lang]);
}

void CreditsWindow::Fill() {
  const auto text = platform::Resources::LoadText(resource);
  entries_ = text ? ParseCredits(*text) : std::vector<CreditEntry>{};
  if (entries_.empty()) {
    platform::Log::Error("credits: the text resource '" + resource +
                         (text ? "' holds no entry" : "' is missing") +
                         "; the window says where the credits are instead");
    entries_.push_back({kMissingHeading, kMissingBody});
  }
  for (const auto& entry : entries_) {
    platform::GameObject* item = platform::Instantiate(entryTemplate, list);
    auto* heading = item->Find("Heading");
    auto* body = item->Find("Body");
    auto* headingText = heading ? heading->GetComponent<platform::Text>() : nullptr;
    auto* bodyText = body ? body->GetComponent<platform::Text>() : nullptr;
    if (!headingText || !bodyText) {
      platform::Log::Error("credits: the entry template lacks its Heading or Body text");
      platform::Destroy(item);
      // Every item comes from the same template, so the remaining entries would fail in the same
      // way.
      break;
    }
    headingText->text = entry.heading;
    bodyText->text = BreakLongWords(entry.body, charsPerLine);
    // With the default sizes, a body of three lines is 120 high, and the item 56 + 120 + 24 = 200.
    const float bodyHeight =
        static_cast<float>(WrappedLines(bodyText->text, charsPerLine)) * bodyLineHeight;
    const platform::Vec2 size = item->rect.size();
    item->rect.Place({0, 0}, {0, 0}, {size.x, headingHeight + bodyHeight + 24}, {0, 0});
  }
  // Set after a failure too, so the text is read, and an error logged, once per component.
  filled_ = true;
}

void CreditsWindow::Open() {
  if (!Wired()) return;
  if (!filled_) Fill();
  scroll->scrollY = 0;
  // Stops a scroll still under way from an earlier opening, which could move the list off its top.
  scroll->velocity = 0;
  window->SetActive(true);
  if (!openClip.empty()) platform::PlayAnimationInChildren(window, openClip);
}
