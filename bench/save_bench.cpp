// The save file is loaded and written several times per player action: these keep it cheap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/io/Application.h"
#include "saved-state/Nrbf.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"

namespace {

// A record well into a game: progress in three languages, a word set half solved with hints
// and decoys.
SaveRecord Played() {
  SaveRecord v;
  v.completedLevels = {6, 0, 12, 0, 2, 0, 0};
  v.wordSet = {3, 0, 1, 0, 4, 0, 0};
  v.solvedWords[0] = {0, 3, 1};
  v.smallHintWords[0] = {2, 4};
  v.smallHintReach[0] = {1, 3};
  v.revealedWords[0] = {4};
  v.decoys[0] = {"at", "ing", "e", "ou"};
  v.decoys[2] = {"ка", "ть", "ор", "ей"};
  v.decoys[4] = {"ão", "lh"};
  v.language = 0;
  v.coins = 1234;
  return v;
}

void BM_Encode(benchmark::State& state) {
  const SaveRecord v = Played();
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    nrbf::Encode(v, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const auto bytes = nrbf::Encode(StoredRecord(Played()));
  for (auto _ : state) {
    auto d = nrbf::Decode(bytes);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode);

void BM_EncodeDecode(benchmark::State& state) {
  const SaveRecord v = Played();
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    nrbf::Encode(v, out);
    auto d = nrbf::Decode(out);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_EncodeDecode);

// One Load plus one Save through the real save path (temporary data folder): read,
// decode, encode, keep the backup, write the temporary file, flush it to the disk, rename.
void BM_LoadAndSaveFile(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "brivolan-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::Application::SetPersistentDataPath(dir);
  SaveRecord v = Played();
  v.Save();
  for (auto _ : state) {
    v.Load();
    v.Save();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LoadAndSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A record whose decoys hold `count` distinct texts, spread over the seven languages: the
// writer's and readers' cost must grow linearly with it.
StoredRecord WithDistinctTexts(int count) {
  StoredRecord d;
  for (int i = 0; i < count; ++i) d.decoys[i % 7].push_back("w" + std::to_string(i));
  return d;
}

const std::vector<std::int64_t> kDistinctTexts = {700, 7000, 21000};

void BM_WriteDistinctTexts(benchmark::State& state) {
  const StoredRecord d = WithDistinctTexts(static_cast<int>(state.range(0)));
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    nrbf::Encode(d, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_WriteDistinctTexts)->ArgsProduct({kDistinctTexts})->Unit(benchmark::kMicrosecond);

void BM_ReadDistinctTexts(benchmark::State& state) {
  const auto bytes = nrbf::Encode(WithDistinctTexts(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto d = nrbf::Decode(bytes);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadDistinctTexts)->ArgsProduct({kDistinctTexts})->Unit(benchmark::kMicrosecond);

// The full reader, which other writers' files take.
void BM_ReadDistinctTextsAnyLayout(benchmark::State& state) {
  const auto bytes = nrbf::Encode(WithDistinctTexts(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto d = nrbf::detail::DecodeAnyLayout(bytes);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ReadDistinctTextsAnyLayout)
    ->ArgsProduct({kDistinctTexts})
    ->Unit(benchmark::kMicrosecond);

// The floor: copying the same record's lists, which any reader or writer at least does.
void BM_CopyDistinctTexts(benchmark::State& state) {
  const StoredRecord d = WithDistinctTexts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StoredRecord copy = d;
    benchmark::DoNotOptimize(copy.decoys.data());
  }
}
BENCHMARK(BM_CopyDistinctTexts)->ArgsProduct({kDistinctTexts})->Unit(benchmark::kMicrosecond);

}  // namespace
