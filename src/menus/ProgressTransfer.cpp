/*
 * Carries a saved record out as text and back in through a confirmation. ShowExport encodes the
 * record, writes it to a file and offers it to the platform. An import arrives either from the
 * platform's text request or from that file, and both ways meet in ImportProgressCode, which
 * passes the text to Offer on the screen held in g_shown. Offer parks the decoded record in
 * pending_, and nothing touches the save until ConfirmImport takes it from there. ShowMessage
 * reports the outcome and remembers whether closing it must reload the game.
 */
#include "menus/ProgressTransfer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "menus/GameScene.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/TextExchange.h"
#include "platform/ui/Animation.h"
#include "saved-state/Nrbf.h"
#include "saved-state/ProgressCode.h"
#include "saved-state/SaveFile.h"
#include "saved-state/SaveRecord.h"

namespace {

// The start screen shown now, for the calls that come from outside a frame's objects.
ProgressTransfer* g_shown = nullptr;

// The code in lines short enough for its box (a code has no spaces to break at), at most
// `lines` of them: a longer code shows its start and its end, the whole of it being in the file.
std::string InLines(const std::string& code, std::size_t width, std::size_t lines) {
  // With width 36 and 4 lines, up to 144 characters show whole. A code of 150 shows its first 108
  // in three lines, then an ellipsis and its last 35, which again makes 36 signs. Both width and
  // lines must be at least 1, as the unsigned subtractions would wrap around below that.
  std::string out;
  const bool whole = code.size() <= width * lines;
  const std::size_t shown = whole ? code.size() : width * (lines - 1);
  for (std::size_t at = 0; at < shown; at += width) {
    if (at) out += '\n';
    out += code.substr(at, std::min(width, shown - at));
  }
  if (!whole) out += "\n…" + code.substr(code.size() - (width - 1));
  return out;
}

// The file's text, or none when it is missing, unreadable or longer than any code.
std::optional<std::string> ReadCodeFile(const std::string& path, bool& tooLong) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is tested before reading, so an oversized file is never loaded into memory. The
  // margin leaves room for text around the code, such as the newline ShowExport appends.
  tooLong = !ec && size > progress_code::kMaxCodeChars + 1024;
  if (ec || tooLong) return std::nullopt;
  return platform::ReadFileText(path);
}

std::string Of(const GameTables::Text& text) {
  return std::string(text[Languages::CurrentTableIndex()]);
}

}  // namespace

std::string ProgressTransfer::CodeFilePath() {
  return platform::Application::persistentDataPath() + "/" + kCodeFileName;
}

std::string ProgressTransfer::BeforeImportPath() {
  return platform::Application::persistentDataPath() + "/" + kBeforeImportFileName;
}

// Start, ShowExport, StartImport, Offer and ShowMessage each ask this before using a part, so a
// button pressed after a failed Start returns early instead of following a null pointer.
bool ProgressTransfer::Wired() {
  return wiring_.Check(*this, "ProgressTransfer",
                       {{"exportLabel", exportLabel},
                        {"importLabel", importLabel},
                        {"exportWindow", exportWindow},
                        {"exportTitle", exportTitle},
                        {"exportText", exportText},
                        {"codeBox", codeBox},
                        {"codeText", codeText},
                        {"copiedNote", copiedNote},
                        {"exportCloseLabel", exportCloseLabel},
                        {"confirmWindow", confirmWindow},
                        {"confirmTitle", confirmTitle},
                        {"confirmText", confirmText},
                        {"confirmLabel", confirmLabel},
                        {"messageWindow", messageWindow},
                        {"messageTitle", messageTitle},
                        {"messageText", messageText},
                        {"messageCloseLabel", messageCloseLabel}});
}

void ProgressTransfer::Start() {
  // Set ahead of the wiring check, so a code sent to a badly wired screen gets the "not set up"
  // answer from Offer, not the "not shown" one.
  g_shown = this;
  if (!Wired()) return;
  exportLabel->text = Of(GameTables::exportProgress);
  importLabel->text = Of(GameTables::importProgress);
  exportTitle->text = Of(GameTables::exportTitle);
  exportText->text = Of(GameTables::exportExplanation);
  exportCloseLabel->text = Of(GameTables::ok);
  confirmTitle->text = Of(GameTables::importProgress);
  confirmLabel->text = Of(GameTables::ok);
  messageTitle->text = Of(GameTables::importProgress);
  messageCloseLabel->text = Of(GameTables::ok);
}

void ProgressTransfer::OnDestroy() {
  // If another start screen has already registered itself, destroying this one must neither clear
  // that pointer nor withdraw the text the newer screen offers.
  if (g_shown != this) return;
  g_shown = nullptr;
  platform::WithdrawText();
}

void ProgressTransfer::Open(platform::GameObject* window) {
  window->SetActive(true);
  if (!openClip.empty()) platform::PlayAnimationInChildren(window, openClip);
}

void ProgressTransfer::ShowExport() {
  if (!Wired()) return;
  // The record as the file holds it; before the first save, the fresh one a save would write.
  auto saved = SaveFile::Read();
  const StoredRecord record = saved ? std::move(*saved) : StoredRecord{};
  const std::string code = progress_code::Encode(record);
  // A failed write is only logged: the code still shows and is still offered below.
  if (!platform::WriteFileAtomic(CodeFilePath(), code + "\n"))
    platform::Log::Error("progress code: could not write " + CodeFilePath());
  codeText->text = InLines(code, 36, 4);
  copiedNote->text.clear();
  Open(exportWindow);
  // The full code is offered here, while the box may show a shortened one. The callbacks go
  // through g_shown and not `this`, since they can be called after the screen is gone; they then
  // give an empty rectangle or do nothing.
  platform::OfferText(
      kCodeFileName, code,
      [] { return g_shown && g_shown->codeBox ? g_shown->codeBox->worldRect : platform::Rect{}; },
      [](bool copied) {
        if (copied && g_shown && g_shown->copiedNote)
          g_shown->copiedNote->text = Of(GameTables::codeCopied);
      });
}

void ProgressTransfer::CloseExport() {
  platform::WithdrawText();
}

void ProgressTransfer::StartImport() {
  if (!Wired()) return;
  const int lang = Languages::CurrentTableIndex();
  platform::TextRequest request{kCodeFileName, std::string(GameTables::pasteCodeHint[lang]),
                                std::string(GameTables::chooseFile[lang]),
                                std::string(GameTables::ok[lang]), "×"};
  // When the platform takes the request, the code comes later through ImportProgressCode; the data
  // folder's file is used only when it does not.
  if (platform::RequestText(request)) return;

  const std::string path = CodeFilePath();
  if (!platform::FileExists(path)) {
    ShowMessage(Of(GameTables::importNoFile) + "\n" + platform::Application::persistentDataPath(),
                false);
    return;
  }
  bool tooLong = false;
  auto text = ReadCodeFile(path, tooLong);
  // A missing file was dealt with above, so this is one that is too long or unreadable. The player
  // sees the same message for both; the log tells them apart.
  if (!text) {
    platform::Log::Error("progress code: " + path +
                         (tooLong ? " is too long for a code" : " cannot be read"));
    ShowMessage(Of(GameTables::importDamaged), false);
    return;
  }
  ImportProgressCode(*text);
}

std::string ProgressTransfer::Offer(std::string_view code) {
  if (!Wired()) return "the start screen is not set up";
  progress_code::Decoded decoded = progress_code::Decode(code);
  if (!decoded.record) {
    platform::Log::Error("progress code refused: " + decoded.why);
    // Drops any earlier good code, so a confirmation cannot import it after a newer one was
    // refused.
    pending_.reset();
    ShowMessage(Of(GameTables::importDamaged), false);
    return decoded.why;
  }
  // The summary has to be made before the next line moves the record away.
  confirmText->text = Summary(*decoded.record, Languages::CurrentTableIndex());
  pending_ = std::move(decoded.record);
  Open(confirmWindow);
  return {};
}

void ProgressTransfer::ConfirmImport() {
  // Emptying pending_ below makes a second press of the confirm button do nothing.
  if (!pending_) return;
  SaveRecord record;
  std::move(*pending_).MoveInto(record);
  pending_.reset();
  record.Sanitize();

  // The record being replaced, byte for byte, where the player can put it back by hand.
  const std::string savePath = SaveFile::SavePath();
  // The copy must succeed before the save is overwritten; an old save that is oversized,
  // unreadable or cannot be copied stops the import with the save untouched. There is one copy
  // path, so a second import replaces the copy made by the first. Without a save file there is
  // nothing to keep and the import goes on.
  if (platform::FileExists(savePath)) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(savePath, ec);
    std::optional<std::vector<std::uint8_t>> old;
    if (!ec && size <= nrbf::kMaxInputBytes) old = platform::ReadFileBytes(savePath);
    if (!old || !platform::WriteFileAtomic(BeforeImportPath(), old->data(), old->size())) {
      platform::Log::Error("progress import: could not keep the current record at " +
                           BeforeImportPath() + "; nothing imported");
      ShowMessage(Of(GameTables::importFailed), false);
      return;
    }
  }
  if (!SaveFile::Write(record)) {
    ShowMessage(Of(GameTables::importFailed), false);
    return;
  }
  platform::Log::Info("progress import: the code's record is saved; the previous one is " +
                      BeforeImportPath());
  ShowMessage(Of(GameTables::importDone), true);
}

void ProgressTransfer::CancelImport() {
  pending_.reset();
}

void ProgressTransfer::ShowMessage(const std::string& text, bool reload) {
  if (!Wired()) return;
  messageText->text = text;
  // Set by each message, so only the latest outcome decides whether closing reloads.
  reloadAfterMessage_ = reload;
  Open(messageWindow);
}

void ProgressTransfer::CloseMessage() {
  if (!reloadAfterMessage_) return;
  reloadAfterMessage_ = false;
  // The language scene reads the new record first: its language, then the start screen.
  LoadGameScene(GameScene::Language);
}

std::string ProgressTransfer::Summary(const StoredRecord& record, int language) {
  // This runs on a record that has not been through Sanitize, hence the guards: the language is
  // clamped to the table, counts of zero or less are skipped, and negative coins show as 0.
  const int lang = std::clamp(language, 0, GameTables::kLanguages - 1);
  std::string text = std::string(GameTables::importHolds[lang]);
  bool any = false;
  for (int L = 0; L < GameTables::kLanguages; ++L) {
    if (record.completedLevels[L] <= 0) continue;
    any = true;
    text += "\n" + std::string(GameTables::languageNames[L]) + " — " +
            std::to_string(record.completedLevels[L]);
  }
  if (!any) {
    // Nothing completed yet: the language the code was played in, with its zero.
    const int slot = SaveRecord::LanguageSlot(record.language);
    // A negative slot means the record names no usable language, so the reader's own is listed.
    text += "\n" + std::string(GameTables::languageNames[slot < 0 ? lang : slot]) + " — 0";
  }
  text += "\n" + std::string(GameTables::coinsLabel[lang]) + " — " +
          std::to_string(std::max(record.coins, 0));
  text += "\n\n" + std::string(GameTables::replaceProgress[lang]);
  return text;
}

std::string ImportProgressCode(std::string_view text) {
  if (!g_shown) return "the start screen is not shown";
  return g_shown->Offer(text);
}
