#pragma once
// Extraction of one language's words from multi-language source texts, whose lines carry a
// language key and a word ("e:cat", "f:chat", "r:кот"). Shared by the authoring routines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Resources.h"

// Walks the texts in order and their lines in order; a line that contains `key` gives its text
// with every key replaced by a comma, upper-cased and trimmed. The joined result, without its
// leading commas, split at every comma, is the list of words. "e:cat", "f:chat", "e:dog" give
// CAT, DOG for "e:". An empty key matches nothing (and logs).
std::vector<std::string> ExtractWords(const std::vector<platform::TextAsset>& texts,
                                      std::string_view key);
