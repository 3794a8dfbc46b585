#pragma once
// The record as JSON, for the save tool and for checking decoded files in tests: the twelve
// field names as keys in stored order, lists as arrays of their elements.
#include <optional>
#include <string>
#include <string_view>

#include "saved-state/StoredRecord.h"

namespace savejson {

// One layout only (two-space indent, one field per line), so that dumps compare as text.
std::string Dump(const StoredRecord& data);

// Accepts the keys in any order; a missing key keeps the fresh record's value. Unknown or
// repeated keys, wrong types, arrays without 7 slots and out-of-range integers are errors.
std::optional<StoredRecord> Parse(std::string_view json, std::string* error = nullptr);

}  // namespace savejson
