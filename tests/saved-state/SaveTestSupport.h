/*
 * Gives a save test its own directory on disk and a way to compose stream bytes by hand.
 * TempDataDir points the application's data path at a new directory for as long as the object
 * lives, so it must be created before anything is saved. Bytes appends to one buffer and returns
 * itself, so records are chained in the order they appear in the stream; nothing checks that the
 * result is well formed, which lets tests build damaged input too.
 */
#pragma once
// Helpers for the save tests: a fresh data folder per test, and a byte builder for writing
// MS-NRBF streams by hand in layouts our own writer never produces.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Application.h"

namespace savetest {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brivolan-save-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself; if it fails, the path stays empty.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    platform::Application::SetPersistentDataPath(path_);
  }
  ~TempDataDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Bytes {
 public:
  Bytes& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    // Lowest byte first; going through unsigned makes -1 four 0xff bytes.
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // The length in bytes goes out seven bits at a time, lowest first, with the top bit set while
    // more follow: 200 becomes 0xc8 0x01. An empty text still writes one zero byte.
    do {
      std::uint8_t c = n & 0x7f;
      n >>= 7;
      if (n) c |= 0x80;
      b.push_back(c);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Ref(std::int32_t id) { return U8(9).I32(id); }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id) { return U8(12).I32(id).Text("Lib, Version=1.0.0.0"); }
  Bytes& IntArray(std::int32_t id, const std::vector<std::int32_t>& v) {
    U8(15).I32(id).I32(static_cast<std::int32_t>(v.size())).U8(8);
    for (auto x : v) I32(x);
    return *this;
  }
  Bytes& End() { return U8(11); }

  std::vector<std::uint8_t> b;
};

}  // namespace savetest
