// brivolan-save: looks into and writes the game's save file.
//   brivolan-save dump FILE         prints the record as JSON
//   brivolan-save write JSON FILE   writes a record from such JSON (missing keys: fresh values)
//   brivolan-save check FILE        says whether FILE decodes, and what the game would correct
#include <cstdio>
#include <string>

#include "platform/io/Files.h"
#include "saved-state/Nrbf.h"
#include "tools/SaveJson.h"

namespace {

int Usage() {
  std::fputs(
      "usage: brivolan-save dump FILE\n"
      "       brivolan-save write JSON FILE\n"
      "       brivolan-save check FILE\n",
      stderr);
  return 2;
}

std::optional<StoredRecord> Load(const std::string& path, std::string& why) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    why = "cannot be read";
    return std::nullopt;
  }
  return nrbf::Decode(*bytes, &why);
}

// The fields the game brings into range when it loads the record.
std::string Corrections(const StoredRecord& d) {
  SaveRecord v;
  StoredRecord(d).MoveInto(v);
  v.Sanitize();
  const StoredRecord s(v);
  std::string out;
  auto note = [&](bool differs, const char* name) {
    if (differs) out += std::string(out.empty() ? "" : ", ") + name;
  };
  note(s.completedLevels != d.completedLevels, "progress_ended_levels");
  note(s.wordSet != d.wordSet, "nextWords");
  note(s.smallHintWords != d.smallHintWords, "indexTakeHintSmall");
  note(s.solvedWords != d.solvedWords, "indexSolvedWords");
  note(s.revealedWords != d.revealedWords, "indexTakeHint");
  note(s.smallHintReach != d.smallHintReach, "iTHS");
  note(s.decoys != d.decoys, "falseName");
  note(s.language != d.language, "languageCount");
  note(s.tileSize != d.tileSize, "sizeTiles");
  note(s.coins != d.coins, "coins");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  std::string why;
  if (command == "dump" && argc == 3) {
    auto d = Load(argv[2], why);
    if (!d) {
      std::fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
      return 1;
    }
    std::fputs(savejson::Dump(*d).c_str(), stdout);
    return 0;
  }
  if (command == "write" && argc == 4) {
    auto text = platform::ReadFileText(argv[2]);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
      return 1;
    }
    auto d = savejson::Parse(*text, &why);
    if (!d) {
      std::fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
      return 1;
    }
    const auto bytes = nrbf::Encode(*d);
    if (!platform::WriteFileAtomic(argv[3], bytes.data(), bytes.size())) {
      std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (command == "check" && argc == 3) {
    auto d = Load(argv[2], why);
    if (!d) {
      std::printf("%s: damaged: %s\n", argv[2], why.c_str());
      return 1;
    }
    const std::string fixes = Corrections(*d);
    if (fixes.empty()) {
      std::printf("%s: ok\n", argv[2]);
    } else {
      std::printf("%s: ok, but out of range (the game resets them when it loads): %s\n", argv[2],
                  fixes.c_str());
    }
    return 0;
  }
  return Usage();
}
