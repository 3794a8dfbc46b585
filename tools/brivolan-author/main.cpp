// brivolan-author: builds the level resources from their sources and checks a content folder.
//
//   brivolan-author build SOURCES CONTENT
//   brivolan-author check CONTENT [--levels N] [--no-spelling] [--allow-lists DIR]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/ContentBuild.h"
#include "tools/ContentCheck.h"

namespace {

// Returns the exit code for a wrong command line, 2. Build and Check return 1 when they found
// problems and 0 when they found none, so a script can tell the cases apart.
int Usage() {
  std::fprintf(stderr,
               "usage: brivolan-author build SOURCES CONTENT\n"
               "       brivolan-author check CONTENT [--levels N] [--no-spelling] "
               "[--allow-lists DIR]\n");
  return 2;
}

int Build(const std::string& sources, const std::string& content) {
  const BuildResult result = BuildContent(sources, content);
  for (const auto& p : result.problems) {
    // Line numbers count from 1; a problem without a positive one concerns the file as a whole and
    // is printed without it.
    if (p.line > 0) {
      std::printf("%s:%d: %s\n", p.file.c_str(), p.line, p.message.c_str());
    } else {
      std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
    }
  }
  if (!result.problems.empty()) {
    std::printf("%zu problems; nothing written\n", result.problems.size());
    return 1;
  }
  std::printf("%zu resources written to %s\n", result.written.size(), content.c_str());
  return 0;
}

// Per language: words, new words and letters per word of every level, where they miss their
// targets, and the commonest words.
void PrintFigures(const LanguageFigures& f) {
  std::printf("%s (%d sets)\n  level   ", LanguageName(f.language).c_str(), f.sets);
  for (size_t l = 0; l < f.levels.size(); ++l) std::printf("%5zu", l + 1);
  std::printf("\n  words   ");
  for (const auto& level : f.levels) std::printf("%5d", level.words);
  // Whole percent, cut off and not rounded: 2 new words of 3 print as 66. A level without words
  // prints 0, which also avoids dividing by zero.
  std::printf("\n  new %%   ");
  for (const auto& level : f.levels)
    std::printf("%5d", level.words ? level.newWords * 100 / level.words : 0);
  std::printf("\n  letters ");
  for (const auto& level : f.levels) std::printf("%5.2f", level.meanLetters);
  std::string fewNew, notRising;
  // Starts at the second level, since the first has none before it to compare with. l is an index,
  // so the printed level number is l + 1.
  for (size_t l = 1; l < f.levels.size(); ++l) {
    const auto& level = f.levels[l];
    // Compares counts and not the printed percentages, so the cut-off above has no effect here. A
    // level with no words is not listed, as 0 is not below 0.
    if (level.newWords < kTargetNewShare * level.words) fewNew += " " + std::to_string(l + 1);
    // An equal mean is listed too: the length has to rise strictly from level to level.
    if (level.meanLetters <= f.levels[l - 1].meanLetters) notRising += " " + std::to_string(l + 1);
  }
  std::printf("\n  new words below %d %% on levels:%s\n", static_cast<int>(kTargetNewShare * 100),
              fewNew.empty() ? " none" : fewNew.c_str());
  std::printf("  mean length not above the level before on levels:%s\n",
              notRising.empty() ? " none" : notRising.c_str());
  std::printf("  most used:");
  // Prints at most eight words, with a comma after each but the last one printed: three words get
  // two commas.
  for (size_t i = 0; i < f.mostUsed.size() && i < 8; ++i)
    std::printf(" %s %d%s", f.mostUsed[i].first.c_str(), f.mostUsed[i].second,
                i + 1 < 8 && i + 1 < f.mostUsed.size() ? "," : "");
  std::printf("\n");
}

int Check(const std::string& content, const ContentCheckOptions& options) {
  const ContentCheckReport report = CheckContent(content, options);
  for (const auto& figures : report.figures) PrintFigures(figures);
  // Notices are only printed; the exit code depends on the problems alone.
  for (const auto& notice : report.notices) std::printf("notice: %s\n", notice.c_str());
  for (const auto& p : report.problems)
    std::printf("%s/%s: %s\n", content.c_str(), p.file.c_str(), p.message.c_str());
  if (!report.problems.empty()) {
    std::printf("%zu problems\n", report.problems.size());
    return 1;
  }
  std::printf("content ok: %d levels\n", options.levels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "build") {
    // argc counts the program name too, so 4 means the command and exactly two folders.
    if (argc != 4) return Usage();
    return Build(argv[2], argv[3]);
  }
  if (command == "check") {
    if (argc < 3) return Usage();
    ContentCheckOptions options;
    // Options start after the content folder. Those that take a value step i past it; when the
    // value is missing, the argument falls through to the usage text. A repeated option overwrites
    // the earlier one.
    for (int i = 3; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--no-spelling") {
        options.spelling = false;
      } else if (arg == "--allow-lists" && i + 1 < argc) {
        options.allowLists = argv[++i];
      } else if (arg == "--levels" && i + 1 < argc) {
        char* end = nullptr;
        const long n = std::strtol(argv[++i], &end, 10);
        // end must reach the end of the text, so "5x" is refused. The range check also catches a
        // number too big for long, which strtol turns into the largest or smallest long, and keeps
        // the cast to int exact.
        if (*end != '\0' || n < 1 || n > 21) {
          std::fprintf(stderr, "--levels takes a number from 1 to 21\n");
          return 2;
        }
        options.levels = static_cast<int>(n);
      } else {
        return Usage();
      }
    }
    return Check(argv[2], options);
  }
  return Usage();
}
