#pragma once
// The game's settings: one file, settings.ini in the data folder, of `key = value` lines
// (`#` comments). Keys that are absent take their defaults; the file is written with every
// known key and its default on first use, so players and testers can see what can be set.
#include <map>
#include <string>
#include <vector>

namespace platform {

class Settings {
 public:
  struct Entry {
    std::string key;
    std::string defaultValue;
    std::string help;
  };
  // Declares a setting with its default. Subsystems declare theirs before first use.
  static void Declare(const std::string& key, const std::string& defaultValue,
                      const std::string& help);

  static std::string Get(const std::string& key);
  static bool GetBool(const std::string& key);
  static double GetNumber(const std::string& key);
  // Overrides a value for this run (tests, command line); nothing is written.
  static void Set(const std::string& key, const std::string& value);

  // Reads <data folder>/settings.ini, creating it with the declared defaults when missing.
  // Unknown keys are logged and ignored; a key given twice takes the value of its last line,
  // with a log line. A UTF-8 byte order mark at the start is skipped. Values Set before Load
  // stay over the file's.
  static void Load();
  static void Reset();
  static const std::vector<Entry>& declared();
};

}  // namespace platform
