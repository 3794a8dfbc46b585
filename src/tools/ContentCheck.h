#pragma once
// Validation of a content folder before it ships: every level has its five word sets, each with
// a sound photo and a word list in all seven languages that the board can actually play.
#include <string>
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
  WordLength,     // fewer than 3 or more than 9 letters
  LowerCase,      // a letter that is not upper case
  ForeignLetter,  // a character outside the language's alphabet
  DuplicateWord,  // the same word twice in one list
  Spelling,       // the language's dictionary does not know the word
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
};

struct ContentCheckReport {
  std::vector<ContentProblem> problems;
  std::vector<std::string> notices;  // what could not be checked, and why
};

inline constexpr int kMinWords = 3, kMaxWords = 9, kMinLetters = 3, kMaxLetters = 9;
inline constexpr int kMinPhotoSide = 640;
// The board frames a photo whole; the import crops every photo to a landscape box between these
// aspects (width / height), allowing 1 % for boxes rounded to whole pixels.
inline constexpr double kMinPhotoAspect = 4.0 / 3.0, kMaxPhotoAspect = 2.0,
                        kPhotoAspectSlack = 0.01;

// The upper-case letters a word of the language may hold (language index 0..6), as UTF-8.
const std::vector<std::string>& LanguageAlphabet(int language);
// The hunspell dictionary of a language ("en_US" ... "it_IT").
const char* LanguageDictionary(int language);

ContentCheckReport CheckContent(const std::string& folder, const ContentCheckOptions& options);
