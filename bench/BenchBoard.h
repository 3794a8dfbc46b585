#pragma once
// The game's own board scene for benchmarks, over a temporary content and data folder that
// holds one word list for the level played, with the log silenced; removed when it goes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/BoardController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Application.h"
#include "saved-state/SaveRecord.h"
#include "scenes/Scenes.h"

class BenchBoard {
 public:
  // The first word set of `level` (0-based), with five words.
  explicit BenchBoard(int level) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "brivolan-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    const fs::path text = fs::path(dir) / "content" / ("level_" + std::to_string(level)) / "text";
    fs::create_directories(text);
    std::ofstream(text / ("en_" + std::to_string(5 * level + 1) + ".txt"))
        << "CAT,DOG,COW,HORSE,SHEEP";
    platform::Application::SetContentPath(dir + "/content");
    platform::Application::SetPersistentDataPath(dir + "/data");
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {}, true);
    platform::Random::InitState(1);
    scenes::SetStartSelection(level, 0, 0);
    SaveRecord().Save();
    engine.RegisterScene(2, scenes::BuildBoardScene);
    engine.LoadSceneImmediately(2);
    engine.Frame(0);
    board = platform::FindObject("Board")->GetComponent<BoardController>();
  }
  ~BenchBoard() {
    platform::Log::ClearSink();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  BenchBoard(const BenchBoard&) = delete;
  BenchBoard& operator=(const BenchBoard&) = delete;

  std::string dir;
  platform::Engine engine;
  BoardController* board = nullptr;
};
