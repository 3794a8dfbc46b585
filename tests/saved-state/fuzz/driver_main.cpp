// Runs the fuzz target over every file of the folders (or files) given, without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/io/Files.h"

// Gathers input paths from the arguments, then feeds each file's bytes to the fuzz target in turn.
// The target reports a failure by aborting the process, so the closing message is reached only
// when every input has passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    // A path that doesn't exist also gives false here, so it is kept as a file and reported when
    // reading fails.
    if (std::filesystem::is_directory(argv[i], ec)) {
      // Looks at the folder's direct entries only, not at subfolders.
      for (const auto& e : std::filesystem::directory_iterator(argv[i])) {
        if (e.is_regular_file()) inputs.push_back(e.path());
      }
    } else {
      inputs.emplace_back(argv[i]);
    }
  }
  if (inputs.empty()) {
    std::fputs("usage: save_fuzz_driver CORPUS_DIR_OR_FILE...\n", stderr);
    return 2;
  }
  for (const auto& path : inputs) {
    auto bytes = platform::ReadFileBytes(path.string());
    if (!bytes) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
  }
  std::printf("%zu inputs ran clean\n", inputs.size());
  return 0;
}
