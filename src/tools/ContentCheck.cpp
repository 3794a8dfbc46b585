#include "tools/ContentCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "platform/core/Utf8.h"
#include "platform/io/Files.h"
#include "tools/ImageInfo.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using T = GameTables;

const char* const kLanguageNames[] = {"English",    "French", "Russian", "Spanish",
                                      "Portuguese", "German", "Italian"};
const char* const kPhotoExtensions[] = {".jpg", ".jpeg", ".png", ".webp"};

std::vector<std::string> Letters(std::string_view latinExtras, bool latin, bool cyrillic) {
  std::vector<std::string> out;
  if (latin)
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
  if (cyrillic)
    for (char32_t c = U'А'; c <= U'Я'; ++c) out.push_back(utf8::Encode(c));
  for (auto& letter : utf8::SplitCodePoints(latinExtras)) out.push_back(letter);
  return out;
}

struct Word {
  std::string text;
  std::string file;
};

// Runs hunspell on the words of one language; returns the words it does not know. Upper-case
// words are given as they stand: hunspell matches an all-capitals word against every case form
// of the dictionary, which keeps German nouns ("HUND" for "Hund") and the SS spelling of ß.
std::optional<std::set<std::string>> Misspelled(const std::string& program, const char* dictionary,
                                                const std::set<std::string>& words,
                                                std::string& why) {
  std::string pattern = (fs::temp_directory_path() / "brivolan-spell-XXXXXX").string();
  char* inputName = pattern.data();
  const int input = mkstemp(inputName);
  if (input < 0) {
    why = "no temporary file";
    return std::nullopt;
  }
  std::string list;
  for (const auto& w : words) list += w + "\n";
  const bool written = write(input, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  close(input);
  int out[2];
  if (!written || pipe(out) != 0) {
    unlink(inputName);
    why = "could not prepare the word file";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string prog = program, d = "-d", dict = dictionary, l = "-l", i = "-i", enc = "UTF-8";
  char* argv[] = {prog.data(), i.data(), enc.data(), d.data(),
                  dict.data(), l.data(), inputName,  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  }
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  unlink(inputName);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = program + " did not run";
    return std::nullopt;
  }
  std::set<std::string> unknown;
  for (size_t start = 0; start < output.size();) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    if (end > start) unknown.insert(output.substr(start, end - start));
    start = end + 1;
  }
  return unknown;
}

bool HaveDictionary(const char* dictionary) {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("DICPATH"); env && *env) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/hunspell");
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (fs::exists(fs::path(dir) / (std::string(dictionary) + ".dic"), ec)) return true;
  }
  return false;
}

class Checker {
 public:
  Checker(std::string folder, const ContentCheckOptions& options)
      : folder_(std::move(folder)), options_(options) {}

  ContentCheckReport Run() {
    int levels = options_.levels;
    if (levels < 1 || levels > T::kLevels) {
      report_.notices.push_back("levels must be 1 to 21; checking 21");
      levels = T::kLevels;
    }
    for (int level = 0; level < levels; ++level) {
      const std::string dir = "level_" + std::to_string(level);
      std::error_code ec;
      if (!fs::is_directory(fs::path(folder_) / dir, ec)) {
        Add(dir, ContentProblemKind::MissingLevel, "level folder missing");
        continue;
      }
      for (int set = 0; set < 5; ++set) {
        CheckPhoto(PhotoPath(level, set));
        for (int k = 0; k < T::kLanguages; ++k) CheckList(WordListPath(level, set, k) + ".txt", k);
      }
    }
    if (options_.spelling) CheckSpelling();
    return std::move(report_);
  }

 private:
  void Add(const std::string& file, ContentProblemKind kind, std::string message) {
    report_.problems.push_back({file, kind, std::move(message)});
  }

  void CheckPhoto(const std::string& path) {
    std::string file;
    for (const char* ext : kPhotoExtensions) {
      if (platform::FileExists(folder_ + "/" + path + ext)) {
        file = path + ext;
        break;
      }
    }
    if (file.empty()) {
      Add(path + ".jpg", ContentProblemKind::MissingPhoto, "photo missing (.jpg, .png or .webp)");
      return;
    }
    const auto bytes = platform::ReadFileBytes(folder_ + "/" + file);
    const ImageInfo info = bytes ? ReadImageInfo(*bytes) : ImageInfo{};
    if (!info.ok) {
      Add(file, ContentProblemKind::BadPhoto,
          "photo does not decode: " + (bytes ? info.error : std::string("unreadable")));
      return;
    }
    if (std::min(info.width, info.height) < kMinPhotoSide)
      Add(file, ContentProblemKind::SmallPhoto,
          "photo is " + std::to_string(info.width) + "x" + std::to_string(info.height) +
              "; its shorter side needs at least " + std::to_string(kMinPhotoSide) + " pixels");
    const double aspect = static_cast<double>(info.width) / std::max(info.height, 1);
    const bool narrow = aspect < kMinPhotoAspect * (1 - kPhotoAspectSlack);
    const bool wide = aspect > kMaxPhotoAspect * (1 + kPhotoAspectSlack);
    if (narrow || wide)
      Add(file, ContentProblemKind::PhotoShape,
          "photo is " + std::to_string(info.width) + "x" + std::to_string(info.height) + ", " +
              (narrow ? "narrower than 4:3" : "wider than 2:1") +
              "; the board frames photos from 4:3 to 2:1: give it a crop box in photos.tsv");
  }

  void CheckList(const std::string& file, int language) {
    const auto text = platform::ReadFileText(folder_ + "/" + file);
    const std::string lang = kLanguageNames[language];
    if (!text) {
      Add(file, ContentProblemKind::MissingList, lang + " word list missing");
      return;
    }
    if (!utf8::IsValid(*text)) {
      Add(file, ContentProblemKind::BadEncoding, "not UTF-8 text");
      return;
    }
    const WordList list = ParseWordList(*text);
    const int count = static_cast<int>(list.words.size());
    if (count < kMinWords || count > kMaxWords)
      Add(file, ContentProblemKind::WordCount,
          std::to_string(count) + " words; a list needs " + std::to_string(kMinWords) + " to " +
              std::to_string(kMaxWords));
    const auto& alphabet = LanguageAlphabet(language);
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
      const std::string& word = list.words[i];
      if (word.empty()) {
        Add(file, ContentProblemKind::EmptyWord,
            "empty word " + std::to_string(i + 1) + " (a comma too many)");
        continue;
      }
      const std::string quoted = "\"" + word + "\"";
      if (!seen.insert(word).second)
        Add(file, ContentProblemKind::DuplicateWord, "word " + quoted + " appears twice");
      const int letters = utf8::CountCodePoints(word);
      if (letters < kMinLetters || letters > kMaxLetters)
        Add(file, ContentProblemKind::WordLength,
            "word " + quoted + " has " + std::to_string(letters) + " letters; a word needs " +
                std::to_string(kMinLetters) + " to " + std::to_string(kMaxLetters));
      bool lower = false, foreign = false;
      std::string foreignChars;
      for (const std::string& ch : utf8::SplitCodePoints(word)) {
        if (utf8::ToUpper(ch) != ch) {
          lower = true;
        } else if (std::find(alphabet.begin(), alphabet.end(), ch) == alphabet.end()) {
          foreign = true;
          foreignChars += "\"" + ch + "\" ";
        }
      }
      if (lower)
        Add(file, ContentProblemKind::LowerCase, "word " + quoted + " is not in upper case");
      if (foreign)
        Add(file, ContentProblemKind::ForeignLetter,
            "word " + quoted + " has characters outside the " + lang +
                " alphabet: " + foreignChars.substr(0, foreignChars.size() - 1));
      if (!lower && !foreign) words_[language].push_back({word, file});
    }
  }

  void CheckSpelling() {
    for (int k = 0; k < T::kLanguages; ++k) {
      if (words_[k].empty()) continue;
      const char* dictionary = LanguageDictionary(k);
      if (!HaveDictionary(dictionary)) {
        report_.notices.push_back(std::string("spelling of ") + kLanguageNames[k] +
                                  " not checked: dictionary " + dictionary + " not installed");
        continue;
      }
      std::set<std::string> unique;
      for (const auto& w : words_[k]) unique.insert(w.text);
      std::string why;
      const auto unknown = Misspelled(options_.hunspell, dictionary, unique, why);
      if (!unknown) {
        report_.notices.push_back(std::string("spelling of ") + kLanguageNames[k] +
                                  " not checked: " + why);
        continue;
      }
      for (const auto& w : words_[k]) {
        if (unknown->count(w.text))
          Add(w.file, ContentProblemKind::Spelling,
              "word \"" + w.text + "\" is not in the " + dictionary + " dictionary");
      }
    }
  }

  std::string folder_;
  ContentCheckOptions options_;
  ContentCheckReport report_;
  std::array<std::vector<Word>, T::kLanguages> words_;
};
}  // namespace

const std::vector<std::string>& LanguageAlphabet(int language) {
  static const std::array<std::vector<std::string>, T::kLanguages> alphabets = {
      Letters("", true, false),         Letters("ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", true, false),
      Letters("", false, true),  // А..Я; Ё is written Е
      Letters("ÁÉÍÓÚÜÑ", true, false),  Letters("ÁÂÃÀÇÉÊÍÓÔÕÚ", true, false),
      Letters("ÄÖÜ", true, false),  // ß is written SS
      Letters("ÀÈÉÌÒÙÍÓ", true, false),
  };
  static const std::vector<std::string> none;
  return language >= 0 && language < T::kLanguages ? alphabets[language] : none;
}

const char* LanguageDictionary(int language) {
  static const char* const dictionaries[] = {"en_US", "fr_FR", "ru_RU", "es_ES",
                                             "pt_PT", "de_DE", "it_IT"};
  return language >= 0 && language < T::kLanguages ? dictionaries[language] : "";
}

ContentCheckReport CheckContent(const std::string& folder, const ContentCheckOptions& options) {
  return Checker(folder, options).Run();
}
