#pragma once
// Moving the progress to another phone or browser, on the start screen: the export shows the
// whole record as a progress code (and writes it as a file in the data folder, or hands it to
// the browser), the import reads a code, shows what it holds and, once the player confirms,
// makes it the saved record. The record it replaces stays in the data folder.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Graphics.h"
#include "saved-state/StoredRecord.h"

class ProgressTransfer : public platform::Component {
 public:
  // Names in the data folder that players see and that outside tools may look for.
  static constexpr const char* kCodeFileName = "brivolan-progress.txt";
  static constexpr const char* kBeforeImportFileName = "brivolan-before-import.kelmorgame";
  static std::string CodeFilePath();
  static std::string BeforeImportPath();

  platform::Text* exportLabel = nullptr;  // caption of the export button
  platform::Text* importLabel = nullptr;  // caption of the import button
  platform::GameObject* exportWindow = nullptr;
  platform::Text* exportTitle = nullptr;
  platform::Text* exportText = nullptr;     // what to do with the code
  platform::GameObject* codeBox = nullptr;  // where the code shows; a browser lays its own over it
  platform::Text* codeText = nullptr;
  platform::Text* copiedNote = nullptr;
  platform::Text* exportCloseLabel = nullptr;
  platform::GameObject* confirmWindow = nullptr;
  platform::Text* confirmTitle = nullptr;
  platform::Text* confirmText = nullptr;  // what the code holds, and the question
  platform::Text* confirmLabel = nullptr;
  platform::GameObject* messageWindow = nullptr;  // how an import ended
  platform::Text* messageTitle = nullptr;
  platform::Text* messageText = nullptr;
  platform::Text* messageCloseLabel = nullptr;
  std::string openClip;  // played on a window's card when it opens

  void Start() override;
  void OnDestroy() override;

  // The export button.
  void ShowExport();
  // The export window's close button (and the back key).
  void CloseExport();
  // The import button: asks the browser for a code, or reads the code file of the data folder.
  void StartImport();
  // Reads `code`: shows what it holds and asks to confirm, or says that it is damaged. Returns
  // an empty text when the code is good, otherwise why not (for the log and the page).
  std::string Offer(std::string_view code);
  // The confirmation's buttons.
  void ConfirmImport();
  void CancelImport();
  // The outcome's close button: after an import the game starts again from the new record.
  void CloseMessage();

  bool importPending() const { return pending_.has_value(); }
  // The confirmation's text for `record` in `language`.
  static std::string Summary(const StoredRecord& record, int language);

 private:
  void ShowMessage(const std::string& text, bool reload);
  void Open(platform::GameObject* window);
  bool Wired();

  std::optional<StoredRecord> pending_;
  bool reloadAfterMessage_ = false;
  platform::Wiring wiring_;
};

// The way in for a code from outside the game (the browser's paste box and file picker, and
// the desktop's code file): hands it to the start screen shown now. Returns an empty text when
// the code is good and its confirmation shows, otherwise why not.
std::string ImportProgressCode(std::string_view text);
