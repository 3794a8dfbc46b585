#pragma once
// The interface language of the run. A language index 0..6 (0 English, 1 French, 2 Russian,
// 3 Spanish, 4 Portuguese, 5 German, 6 Italian) picks the slot of every text table and of every
// per-language part of the save record.
namespace Languages {
inline constexpr int kCount = 7;
// The language in force; 0 until the language scene sets it.
inline int current = 0;
// `current` as a table index: itself when it names one of the seven languages, else 0.
inline int CurrentTableIndex() {
  return current >= 0 && current < kCount ? current : 0;
}
}  // namespace Languages
