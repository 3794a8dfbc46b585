#pragma once
// The store's transaction identifiers of the purchases already credited, kept from run to run
// in a small file beside the save file, so that a store delivering a paid purchase again (after
// a restart, say) never credits it twice. One identifier a line, the newest last, at most kKept;
// the file is replaced atomically, like the save file.
#include <string>
#include <vector>

namespace credited_purchases {

inline constexpr size_t kKept = 64;
// Longer lines, or lines with anything but printable ASCII, are not identifiers the game wrote:
// they are skipped when the file is read.
inline constexpr size_t kMaxIdLength = 128;

std::string Path();  // <data folder>/brivolan.purchases
// The identifiers in the file, oldest first; none when it is missing or unreadable.
std::vector<std::string> Load();
bool Contains(const std::string& transactionId);
// Adds `transactionId` (dropping the oldest beyond kKept) and writes the file; false when it
// could not be written.
bool Add(const std::string& transactionId);

}  // namespace credited_purchases
