#include "platform/io/Settings.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace platform {
namespace {
constexpr std::size_t kSettingsLimit = 1u << 20;
std::vector<Settings::Entry>& Declared() {
  static std::vector<Settings::Entry> entries;
  return entries;
}
std::map<std::string, std::string>& Values() {
  static std::map<std::string, std::string> values;
  return values;
}
const Settings::Entry* FindEntry(const std::string& key) {
  for (auto& e : Declared())
    if (e.key == key) return &e;
  return nullptr;
}
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
}  // namespace

void Settings::Declare(const std::string& key, const std::string& defaultValue,
                       const std::string& help) {
  for (auto& e : Declared())
    if (e.key == key) {
      e.defaultValue = defaultValue;
      e.help = help;
      return;
    }
  Declared().push_back({key, defaultValue, help});
}

std::string Settings::Get(const std::string& key) {
  if (auto it = Values().find(key); it != Values().end()) return it->second;
  if (auto* e = FindEntry(key)) return e->defaultValue;
  Log::Error("unknown setting '" + key + "'");
  return "";
}

bool Settings::GetBool(const std::string& key) {
  const std::string v = Get(key);
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

double Settings::GetNumber(const std::string& key) {
  const std::string v = Get(key);
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  if (v.empty() || end == v.c_str()) {
    Log::Error("setting '" + key + "' is not a number: " + v);
    auto* e = FindEntry(key);
    return e ? std::strtod(e->defaultValue.c_str(), nullptr) : 0;
  }
  return d;
}

void Settings::Set(const std::string& key, const std::string& value) {
  Values()[key] = value;
}

void Settings::Load() {
  const std::string path = Application::persistentDataPath() + "/settings.ini";
  FileContent file = ReadFile(path, kSettingsLimit);
  if (!file.ok() && !file.missing()) {
    // Written only where there is none: a file that cannot be read now is still the player's.
    Log::Error("settings file " + path + " " + file.why() + ": using the defaults");
    return;
  }
  if (!file.ok()) {
    std::ostringstream out;
    out << "# Brivolan settings: one `key = value` a line. Delete a line to get its default.\n";
    for (auto& e : Declared())
      out << "\n# " << e.help << "\n" << e.key << " = " << e.defaultValue << "\n";
    if (!WriteFileAtomic(path, out.str())) Log::Error("could not write " + path);
    return;
  }
  std::string text(file.bytes.begin(), file.bytes.end());
  // An editor saving "UTF-8 with BOM" puts the mark before the first key.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  // Values known before the file is read (set for the run, or read before) stay over it.
  std::set<std::string> setForTheRun;
  for (const auto& [key, value] : Values()) setForTheRun.insert(key);
  std::map<std::string, int> lineOfKey;  // the line that last gave each key
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      Log::Error("settings.ini line " + std::to_string(number) + ": no '=' in \"" + line + "\"");
      continue;
    }
    const std::string key = Trim(line.substr(0, eq));
    if (!FindEntry(key)) {
      Log::Error("settings.ini line " + std::to_string(number) + ": unknown key '" + key +
                 "' ignored");
      continue;
    }
    // The last line wins, as in most configuration files; a key given twice is most likely
    // an edit that forgot the earlier line, so both are named.
    if (auto it = lineOfKey.find(key); it != lineOfKey.end()) {
      Log::Error("settings.ini line " + std::to_string(number) + ": '" + key +
                 "' was already set on line " + std::to_string(it->second) +
                 "; the value of line " + std::to_string(number) + " is used");
    }
    lineOfKey[key] = number;
    if (!setForTheRun.count(key)) Values()[key] = Trim(line.substr(eq + 1));
  }
}

void Settings::Reset() {
  Values().clear();
}

const std::vector<Settings::Entry>& Settings::declared() {
  return Declared();
}

}  // namespace platform
