/*
 * Walks a content folder level by level and gathers its findings in one report instead of stopping
 * at the first. Photos are judged on their own; word lists are also kept per language, the
 * well-formed words for the spelling pass and the whole sets for the figures. Spelling hands the
 * words to an external hunspell process and weighs its answer against the authors' allow-lists.
 * The later passes read what the list pass stored, and the check of set shares reads the finished
 * figures, so the passes must run in that order.
 */
#include "tools/ContentCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "level-content/WordList.h"
#include "localisation/GameTables.h"
#include "platform/core/Utf8.h"
#include "platform/io/Files.h"
#include "tools/ImageInfo.h"

// Handed to the hunspell process so that it inherits DICPATH, which HaveDictionary looks at too.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using T = GameTables;

// Indexed by language; the alphabets, the dictionary names and T::wordListCode must keep the same
// order.
const char* const kLanguageNames[] = {"English",    "French", "Russian", "Spanish",
                                      "Portuguese", "German", "Italian"};
// Tried in this order, and the first file found is the one checked: with a .jpg and a .png side by
// side the .png is not looked at.
const char* const kPhotoExtensions[] = {".jpg", ".jpeg", ".png", ".webp"};

std::vector<std::string> Letters(std::string_view latinExtras, bool latin, bool cyrillic) {
  std::vector<std::string> out;
  if (latin)
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
  // А to Я is one unbroken run of 32 code points. Ё lies outside it, so a word with Ё counts as
  // having a foreign letter.
  if (cyrillic)
    for (char32_t c = U'А'; c <= U'Я'; ++c) out.push_back(utf8::Encode(c));
  for (auto& letter : utf8::SplitCodePoints(latinExtras)) out.push_back(letter);
  return out;
}

struct Word {
  std::string text;
  std::string file;
};

// The stored form of a word: upper case, with ß as SS and Ё as Е as the word lists write them.
std::string StoredForm(std::string_view word) {
  std::string out;
  for (const std::string& ch : utf8::SplitCodePoints(utf8::ToUpper(word))) {
    // Both forms of ß are matched because upper-casing may leave the small one as it is. "Straße"
    // comes out as "STRASSE" and "ёж" as "ЕЖ".
    if (ch == "ß" || ch == "ẞ") {
      out += "SS";
    } else if (ch == "Ё") {
      out += "Е";
    } else {
      out += ch;
    }
  }
  return out;
}

// Runs hunspell on the words of one language; returns the words it does not know. Upper-case
// words are given as they stand: hunspell matches an all-capitals word against every case form
// of the dictionary, which keeps German nouns ("HUND" for "Hund") and the SS spelling of ß.
std::optional<std::set<std::string>> Misspelled(const std::string& program, const char* dictionary,
                                                const std::set<std::string>& words,
                                                std::string& why) {
  // mkstemp overwrites the six X in place, so the pattern must be a writable string and must
  // outlive argv, which points into it.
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
  // The child's standard output goes into the pipe and its error output is dropped, so what is
  // read below is the word list alone.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // argv needs writable char pointers, hence the local strings. With -l hunspell prints just the
  // words it does not know, one a line.
  std::string prog = program, d = "-d", dict = dictionary, l = "-l", i = "-i", enc = "UTF-8";
  char* argv[] = {prog.data(), i.data(), enc.data(), d.data(),
                  dict.data(), l.data(), inputName,  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the reading starts; while it is open, read
  // would wait for an end of file that does not come.
  close(out[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    // Read to the end before waitpid: a child with more output than the pipe holds would block on
    // writing while the parent waited for it to exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  }
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  unlink(inputName);
  // Only exit status 0 counts as an answer. Without this test a failed run with no output would
  // look like a list without mistakes.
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

// Looked up before hunspell runs, so that a missing dictionary gets its own notice. The error_code
// overload of exists makes an unreadable folder count as "not found" instead of throwing.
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
      // A missing folder is one problem, not forty: five sets with a photo and seven lists each
      // would otherwise be reported one by one.
      if (!fs::is_directory(fs::path(folder_) / dir, ec)) {
        Add(dir, ContentProblemKind::MissingLevel, "level folder missing");
        continue;
      }
      for (int set = 0; set < 5; ++set) {
        CheckPhoto(PhotoPath(level, set));
        for (int k = 0; k < T::kLanguages; ++k)
          CheckList(WordListPath(level, set, k) + ".txt", k, level);
      }
    }
    if (options_.spelling) CheckSpelling();
    for (int k = 0; k < T::kLanguages; ++k) Figures(k, levels);
    // The limit is a tenth of the sets read. For one level that is 0.5 of 5 sets, cut to 0, and
    // every word would break the rule.
    if (levels == T::kLevels) {
      for (int k = 0; k < T::kLanguages; ++k) CheckSetShare(k);
    } else {
      report_.notices.push_back("shares of words in sets not checked: they are a rule of all " +
                                std::to_string(T::kLevels) + " levels");
    }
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
    // No return here: a photo can be both too small and of the wrong shape, and both are reported.
    if (std::min(info.width, info.height) < kMinPhotoSide)
      Add(file, ContentProblemKind::SmallPhoto,
          "photo is " + std::to_string(info.width) + "x" + std::to_string(info.height) +
              "; its shorter side needs at least " + std::to_string(kMinPhotoSide) + " pixels");
    // The slack widens the range to 1.32 to 2.02. An 853x640 photo has an aspect of 1.3328, just
    // under 4:3, and passes; 1300x640 has 2.03 and is too wide.
    const double aspect = static_cast<double>(info.width) / std::max(info.height, 1);
    const bool narrow = aspect < kMinPhotoAspect * (1 - kPhotoAspectSlack);
    const bool wide = aspect > kMaxPhotoAspect * (1 + kPhotoAspectSlack);
    if (narrow || wide)
      Add(file, ContentProblemKind::PhotoShape,
          "photo is " + std::to_string(info.width) + "x" + std::to_string(info.height) + ", " +
              (narrow ? "narrower than 4:3" : "wider than 2:1") +
              "; the board frames photos from 4:3 to 2:1: give it a crop box in photos.tsv");
  }

  void CheckList(const std::string& file, int language, int level) {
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
    // The set is stored before its words are judged, so the figures and set shares also count
    // lists with problems. A missing list or one that is not UTF-8 gets no entry. The reference
    // holds until the next emplace_back for this language.
    WordSet& set = sets_[language].emplace_back();
    set.level = level;
    set.file = file;
    for (const auto& word : list.words)
      if (!word.empty()) set.words.push_back(word);
    // count includes empty slots: two words and a doubled comma make 3, which meets the minimum,
    // and the gap is reported as an empty word below.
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
      // Code points, not bytes: "КОТ" takes six bytes but has 3 letters.
      const int letters = utf8::CountCodePoints(word);
      if (letters < kMinLetters || letters > kMaxLetters)
        Add(file, ContentProblemKind::WordLength,
            "word " + quoted + " has " + std::to_string(letters) + " letters; a word needs " +
                std::to_string(kMinLetters) + " to " + std::to_string(kMaxLetters));
      bool lower = false, foreign = false;
      std::string foreignChars;
      for (const std::string& ch : utf8::SplitCodePoints(word)) {
        // A character that upper-casing changes is lower case and is not looked up in the
        // alphabet, so "CAt" gives one problem and not two. Digits, spaces and hyphens do not
        // change and fall through to the alphabet test.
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
      // Words with wrong characters stay out of the spelling pass; those of a wrong length and
      // repeats still go on to it.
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
      // Read after hunspell has answered, so problems in an allow-list are not reported for a
      // language whose spelling was skipped.
      const std::set<std::string> allowed = AllowList(k);
      for (const auto& w : words_[k]) {
        if (unknown->count(w.text) && !allowed.count(w.text))
          Add(w.file, ContentProblemKind::Spelling,
              "word \"" + w.text + "\" is neither in the " + dictionary +
                  " dictionary nor in the allow-list " + LanguageCode(k) + ".txt");
      }
      // Needless entries become notices, not problems. Presence in the word lists is tested first
      // because hunspell was not asked about other words, so their absence from unknown would say
      // nothing. A run over fewer levels also names entries used further on.
      for (const auto& word : allowed) {
        if (!unique.count(word)) {
          report_.notices.push_back("allow-list " + LanguageCode(k) + ".txt: \"" + word +
                                    "\" is in no word list");
        } else if (!unknown->count(word)) {
          report_.notices.push_back("allow-list " + LanguageCode(k) + ".txt: \"" + word +
                                    "\" is known to " + dictionary + " already");
        }
      }
    }
  }

  std::string AllowListFolder() const {
    if (!options_.allowLists.empty()) return options_.allowLists;
    // For "game/content" this gives "game/content-src/allow".
    const fs::path beside =
        fs::path(folder_).lexically_normal().parent_path() / "content-src" / "allow";
    std::error_code ec;
    return fs::is_directory(beside, ec) ? beside.string() : std::string();
  }

  // The allowed words of a language; a missing list allows nothing.
  std::set<std::string> AllowList(int language) {
    const std::string folder = AllowListFolder();
    if (folder.empty()) return {};
    const std::string name = LanguageCode(language) + ".txt";
    const auto text = platform::ReadFileText(folder + "/" + name);
    if (!text) return {};
    // Faulty entries are left out of the words, so a word without a reason still fails the
    // spelling check if the dictionary lacks it.
    std::vector<ContentProblem> problems;
    const auto words = ParseAllowList(*text, "allow/" + name, problems);
    for (auto& p : problems) report_.problems.push_back(std::move(p));
    return {words.begin(), words.end()};
  }

  // Word sets in playing order: a set's word is new when no set before it had the word.
  void Figures(int language, int levels) {
    LanguageFigures figures;
    figures.language = language;
    figures.sets = static_cast<int>(sets_[language].size());
    // One entry per level asked for, so a missing level keeps its place with zeros and set.level
    // is a valid index.
    figures.levels.resize(levels);
    std::vector<int> letters(levels, 0);
    std::set<std::string> met;
    std::map<std::string, int> setsOf;
    for (const WordSet& set : sets_[language]) {
      LevelFigures& level = figures.levels[set.level];
      for (const auto& word : set.words) {
        ++level.words;
        letters[set.level] += utf8::CountCodePoints(word);
        // insert succeeds on the first meeting alone: "CAT" in two sets of the first level adds 2
        // to words and 1 to newWords.
        if (met.insert(word).second) ++level.newWords;
      }
      // The copy into a set drops repeats, so a word written twice in one list counts as one word
      // set.
      for (const auto& word : std::set<std::string>(set.words.begin(), set.words.end()))
        ++setsOf[word];
    }
    for (int l = 0; l < levels; ++l) {
      auto& level = figures.levels[l];
      if (level.words > 0) level.meanLetters = static_cast<double>(letters[l]) / level.words;
    }
    figures.mostUsed.assign(setsOf.begin(), setsOf.end());
    // setsOf is in byte order of the words, and the stable sort keeps that order among equal
    // counts, so the result does not vary between runs. CheckSetShare relies on the falling
    // counts.
    std::stable_sort(figures.mostUsed.begin(), figures.mostUsed.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    report_.figures.push_back(std::move(figures));
  }

  void CheckSetShare(int language) {
    const LanguageFigures& figures = report_.figures[language];
    // The cast rounds down: 105 sets give 10.5, so a word may be in 10 and fails with 11.
    const int limit = static_cast<int>(kMaxSetShare * figures.sets);
    for (const auto& [word, count] : figures.mostUsed) {
      // Counts fall from here on, so no later word can be over the limit.
      if (count <= limit) break;
      std::string first;
      for (const WordSet& set : sets_[language]) {
        if (std::find(set.words.begin(), set.words.end(), word) != set.words.end()) {
          first = set.file;
          break;
        }
      }
      Add(first, ContentProblemKind::FrequentWord,
          "word \"" + word + "\" is in " + std::to_string(count) + " of the " +
              std::to_string(figures.sets) + " " + kLanguageNames[language] +
              " word sets; a word may be in at most " + std::to_string(limit));
    }
  }

  std::string folder_;
  ContentCheckOptions options_;
  ContentCheckReport report_;
  struct WordSet {
    int level = 0;
    std::string file;
    std::vector<std::string> words;  // its non-empty words
  };
  std::array<std::vector<Word>, T::kLanguages> words_;    // the words spelling looks at
  std::array<std::vector<WordSet>, T::kLanguages> sets_;  // every list read, in playing order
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
  // Lets an index outside 0..6 return a valid reference to an empty alphabet.
  static const std::vector<std::string> none;
  return language >= 0 && language < T::kLanguages ? alphabets[language] : none;
}

const char* LanguageDictionary(int language) {
  static const char* const dictionaries[] = {"en_US", "fr_FR", "ru_RU", "es_ES",
                                             "pt_PT", "de_DE", "it_IT"};
  return language >= 0 && language < T::kLanguages ? dictionaries[language] : "";
}

std::string LanguageCode(int language) {
  return language >= 0 && language < T::kLanguages ? std::string(T::wordListCode[language]) : "";
}

std::string LanguageName(int language) {
  return language >= 0 && language < T::kLanguages ? kLanguageNames[language] : "";
}

std::vector<std::string> ParseAllowList(std::string_view text, const std::string& file,
                                        std::vector<ContentProblem>& problems) {
  std::vector<std::string> words;
  int number = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = utf8::Trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const size_t hash = line.find('#');
    const std::string_view word = utf8::Trim(line.substr(0, hash));
    const std::string_view reason =
        hash == std::string_view::npos ? std::string_view() : utf8::Trim(line.substr(hash + 1));
    bool letters = !word.empty();
    // A letter is what has two cases, so digits, hyphens, apostrophes and inner spaces are refused
    // and "New York" is not an entry. ß is let through by name, whatever its case mapping.
    for (char32_t c : utf8::Decode(word))
      if (utf8::ToUpper(c) == utf8::ToLower(c) && c != U'ß') letters = false;
    if (!letters) {
      problems.push_back({file, ContentProblemKind::AllowList,
                          where + "\"" + std::string(word) + "\" is not one word of letters"});
    } else if (reason.empty()) {
      problems.push_back({file, ContentProblemKind::AllowList,
                          where + "\"" + std::string(word) + "\" has no reason after \"#\""});
    } else {
      words.push_back(StoredForm(word));
    }
  }
  return words;
}

ContentCheckReport CheckContent(const std::string& folder, const ContentCheckOptions& options) {
  return Checker(folder, options).Run();
}
