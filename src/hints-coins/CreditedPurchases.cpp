/*
 * Reads the file afresh on every call, so no list stays in memory between calls. Add takes the
 * list from Load, appends, trims and rewrites the whole file, while Contains only searches it.
 * PlainId filters both ways, so a line that Add writes is one Load accepts.
 */
#include "hints-coins/CreditedPurchases.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace credited_purchases {
namespace {

// Far above the identifiers kept, each with its line break.
constexpr std::size_t kFileLimit = 1u << 20;

// The lower bound shuts out spaces and line breaks, so one identifier can never become two lines
// of the file.
bool PlainId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

std::string Path() {
  return platform::Application::persistentDataPath() + "/brivolan.purchases";
}

std::vector<std::string> Load() {
  std::vector<std::string> ids;
  if (!platform::FileExists(Path())) return ids;
  auto text = platform::ReadFileText(Path(), kFileLimit);
  if (!text) {
    platform::Log::Error("credited purchases: " + Path() + " cannot be read");
    return ids;
  }
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    if (PlainId(line)) ids.push_back(line);
  }
  // Drops from the front, where the oldest are: 70 lines lose the first 6.
  if (ids.size() > kKept) ids.erase(ids.begin(), ids.end() - kKept);
  return ids;
}

bool Contains(const std::string& transactionId) {
  const auto ids = Load();
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

bool Add(const std::string& transactionId) {
  if (!PlainId(transactionId)) {
    platform::Log::Error("credited purchases: transaction identifier not kept (not plain text)");
    return false;
  }
  auto ids = Load();
  // A known identifier is a success without a write, and it keeps its place in the order.
  if (std::find(ids.begin(), ids.end(), transactionId) != ids.end()) return true;
  ids.push_back(transactionId);
  if (ids.size() > kKept) ids.erase(ids.begin(), ids.end() - kKept);
  std::string text;
  for (const std::string& id : ids) text += id + "\n";
  if (!platform::WriteFileAtomic(Path(), text)) {
    platform::Log::Error("credited purchases: " + Path() + " could not be written");
    return false;
  }
  return true;
}

}  // namespace credited_purchases
