#pragma once
// A board scene on a temporary content folder and a temporary data folder, with a fixed seed:
// word lists are written by the test, the scene is the game's own, and presses go straight to
// the tiles' buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardTile.h"
#include "board/LetterTiles.h"
#include "board/PurchaseSignals.h"
#include "board/WordLengthTiles.h"
#include "hints-coins/CoinPacks.h"
#include "hints-coins/Hints.h"
#include "hints-coins/Purchaser.h"
#include "localisation/Languages.h"
#include "menus/LevelSelection.h"
#include "menus/StartScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Controls.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"
#include "scenes/GameSettings.h"
#include "scenes/RunState.h"
#include "scenes/Scenes.h"

namespace boardtest {

namespace fs = std::filesystem;

inline std::string MakeTempDir(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// Ends the test program when the scope it guards runs longer than `seconds`: a board that
// hangs on its input fails the test instead of stalling the whole run. The limit only catches
// hangs; timings belong to the benchmarks. Sanitizer builds run several times slower.
class HangGuard {
 public:
  explicit HangGuard(std::string what, double seconds = 10) : what_(std::move(what)) {
#if defined(__SANITIZE_ADDRESS__)
    seconds *= 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    seconds *= 6;
#endif
#endif
    watcher_ = std::thread([this, seconds] {
      std::unique_lock lock(mutex_);
      if (!done_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return over_; })) {
        std::fprintf(stderr, "%s: still running after %.0f s\n", what_.c_str(), seconds);
        std::fflush(stderr);
        std::_Exit(3);
      }
    });
  }
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      over_ = true;
    }
    done_.notify_one();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool over_ = false;
  std::thread watcher_;
};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() : content(MakeTempDir("brivolan-content")), data(MakeTempDir("brivolan-data")) {
    platform::Application::SetContentPath(content);
    platform::Application::SetPersistentDataPath(data);
    platform::Resources::ClearCache();
    platform::Random::InitState(7);
    scenes::ResetRunState();
    scenes::DeclareSettings();
    ListCoinPacksInTestStore();
    scenes::SetStartSelection(0, 0, 0);
    engine.RegisterScene(1, [](platform::Scene&) {});
    engine.RegisterScene(2, scenes::BuildBoardScene);
    WriteSave(SaveRecord{});  // the language scene creates the save file on the first run
    for (int level = 0; level < 2; ++level) {
      const fs::path dir = fs::path(content) / ("level_" + std::to_string(level)) / "image";
      fs::create_directories(dir);
      for (int n = 1; n <= 5; ++n) std::ofstream(dir / (std::to_string(n) + "_h.png")) << "";
    }
  }
  ~BoardTest() override {
    std::error_code ec;
    fs::remove_all(content, ec);
    fs::remove_all(data, ec);
  }

  // The word list of word set `set` (0-based) of `level` in language `code`.
  void WriteWords(const std::string& text, int level = 0, int set = 0,
                  const std::string& code = "en") {
    const fs::path dir = fs::path(content) / ("level_" + std::to_string(level)) / "text";
    fs::create_directories(dir);
    std::ofstream(dir / (code + "_" + std::to_string(set + level * 5 + 1) + ".txt")) << text;
  }
  // A record on disk, as the language scene would have written it.
  void WriteSave(const SaveRecord& record) { SaveFile::Write(record); }
  SaveRecord Saved() const {
    SaveRecord record;
    record.Load();
    return record;
  }

  void Load() {
    engine.LoadSceneImmediately(2);
    engine.Frame(0);  // the components start: the board is built
  }
  void Frame() { engine.Frame(1.0 / 60.0); }

  BoardController* board() const {
    platform::GameObject* o = platform::FindObject("Board");
    return o ? o->GetComponent<BoardController>() : nullptr;
  }
  LetterTiles* text() const { return board()->letterTiles; }
  Hints* hints() const { return board()->GetComponent<Hints>(); }
  WordLengthTiles* slots() const { return board()->wordLengthTiles; }
  static BoardTile* Tile(platform::GameObject* o) { return o->GetComponent<BoardTile>(); }

  // Tiles of the board's list whose word index is `word`, in list order; letter tiles only
  // unless `lengthTiles`.
  std::vector<BoardTile*> TilesOf(int word, bool lengthTiles = false) const {
    std::vector<BoardTile*> out;
    for (auto* o : board()->tiles)
      if (auto* p = Tile(o); p->wordIndex == word && (lengthTiles || p->kind != "image"))
        out.push_back(p);
    return out;
  }
  std::vector<std::string> Labels(const std::vector<BoardTile*>& tiles) const {
    std::vector<std::string> out;
    for (auto* p : tiles) out.push_back(p->label->text);
    return out;
  }
  static bool Pressable(BoardTile* tile) {
    return tile->gameObject()->GetComponent<platform::Button>()->interactable;
  }
  static void Press(BoardTile* tile) {
    tile->gameObject()->GetComponent<platform::Button>()->Press();
  }
  // Presses the letter tiles of a word in order, then lets the board run a frame.
  void Solve(int word) {
    for (auto* p : TilesOf(word)) Press(p);
    Frame();
  }

  platform::Engine engine;
  std::string content;
  std::string data;
};

}  // namespace boardtest
