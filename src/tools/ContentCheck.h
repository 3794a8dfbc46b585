#pragma once
// Validation of a content folder before it ships: every level has its five word sets, each with
// a sound photo and a word list in all seven languages that the board can actually play.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ContentProblemKind {
  MissingLevel,   // no level_L folder
  MissingPhoto,   // no level_L/image/<s>_h picture
  BadPhoto,       // the picture file is damaged or not a picture
  SmallPhoto,     // shorter side below 640 pixels
  PhotoShape,     // narrower than 4:3 or wider than 2:1: the board's frame needs a crop box
  MissingList,    // no word list resource
  BadEncoding,    // the list is not UTF-8
  WordCount,      // fewer than 3 or more than 9 words
  EmptyWord,      // a leading, trailing or doubled comma
  WordLength,     // fewer than 3 or more than 12 letters
  LowerCase,      // a letter that is not upper case
  ForeignLetter,  // a character outside the language's alphabet
  DuplicateWord,  // the same word twice in one list
  Spelling,       // neither the language's dictionary nor its allow-list knows the word
  FrequentWord,   // the word is in more than a tenth of the language's word sets
  AllowList,      // an allow-list entry without its justification, or not a word
};

struct ContentProblem {
  std::string file;  // relative to the content folder
  ContentProblemKind kind;
  std::string message;
};

struct ContentCheckOptions {
  int levels = 21;       // levels 0 .. levels-1 must be there (at most 21)
  bool spelling = true;  // check words with hunspell where it and the dictionary are installed
  std::string hunspell = "hunspell";  // the program to run
  // Where the allow-lists <code>.txt of correct words the dictionaries lack are. Empty: the
  // folder content-src/allow beside the content folder, when there is one.
  std::string allowLists;
};

// How a language's words run through the levels, for the authors: a later level should bring
// longer words, more of them and mostly words the player has not met yet.
struct LevelFigures {
  int words = 0;             // word slots of the level's five sets
  int newWords = 0;          // slots whose word no earlier set (in playing order) had
  double meanLetters = 0.0;  // letters per word
};

struct LanguageFigures {
  int language = 0;
  int sets = 0;                      // word sets checked
  std::vector<LevelFigures> levels;  // in level order
  std::vector<std::pair<std::string, int>>
      mostUsed;  // word and its number of sets, commonest first
};

struct ContentCheckReport {
  std::vector<ContentProblem> problems;
  std::vector<std::string> notices;      // what could not be checked, and why
  std::vector<LanguageFigures> figures;  // one per language, in language order
};

inline constexpr int kMinWords = 3, kMaxWords = 9, kMinLetters = 3, kMaxLetters = 12;
// A word may be in at most this share of a language's word sets (checked on the whole game), so
// that a few easy fillers do not carry the vocabulary.
inline constexpr double kMaxSetShare = 0.10;
// What the figures aim at: the share of new words of every level after the first.
inline constexpr double kTargetNewShare = 0.40;
inline constexpr int kMinPhotoSide = 640;
// The board frames a photo whole; the import crops every photo to a landscape box between these
// aspects (width / height), allowing 1 % for boxes rounded to whole pixels.
inline constexpr double kMinPhotoAspect = 4.0 / 3.0, kMaxPhotoAspect = 2.0,
                        kPhotoAspectSlack = 0.01;

// The upper-case letters a word of the language may hold (language index 0..6), as UTF-8.
const std::vector<std::string>& LanguageAlphabet(int language);
// The hunspell dictionary of a language ("en_US" ... "it_IT").
const char* LanguageDictionary(int language);
// The content code of a language ("en" ... "it"), which also names its allow-list.
std::string LanguageCode(int language);
std::string LanguageName(int language);

// One allow-list: one word a line, then "#" and why the word is correct though the dictionary
// lacks it. Blank lines and lines that start with "#" are comments. The words come back in the
// stored form of the word lists (upper case, ß as SS, Ё as Е); a word without its reason, or
// holding other than letters, is a problem of the list.
std::vector<std::string> ParseAllowList(std::string_view text, const std::string& file,
                                        std::vector<ContentProblem>& problems);

ContentCheckReport CheckContent(const std::string& folder, const ContentCheckOptions& options);
