#pragma once
// Authoring routine: collects, for the source numbers num .. num + max - 1, each language's words
// from the source texts of "level_<num>/text" and appends them to one output file per language,
// pt + num + "\text\" + <code>.txt. A missing output file is first created empty and filled by
// the next run. The brivolan-author tool does the same job for the whole content in one go.
#include <string>
#include <vector>

class WordListExport {
 public:
  int firstSource = 0;                 // first source number to process
  int sourceCount = 0;                 // how many consecutive numbers to process
  std::string outputPrefix;            // output location prefix
  std::vector<std::string> lastWords;  // the words extracted last

  // Runs the tool once, as when its scene starts.
  void Start();
  // Writes the word list of the language with key `languageKey` for the number `firstSource` into
  // the output file named `folderName`.
  void WriteLanguage(const std::string& languageKey, const std::string& folderName);
  // Runs the tool once more from the values its scene gave it, as reloading the scene
  // "TextCreatesc" does.
  void Rerun();

  // The output file of a language; the separators are backslashes as in the tool's original
  // location scheme, so on this system they are part of the file name.
  std::string OutputPath(const std::string& folderName) const;

 private:
  bool started_ = false;
  int firstSourceAtStart_ = 0;
  int sourceCountAtStart_ = 0;
};
