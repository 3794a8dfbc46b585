/*
 * Writes the window's texts in the current language, plays the panel's opening clip, and on a
 * rating stores the answer before handing over to the store page.
 */
#include "windows/RateWindow.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/io/Application.h"
#include "platform/ui/Animation.h"
#include "saved-state/SaveFile.h"
#include "windows/StorePage.h"

void RateWindow::WriteTexts() {
  // The check covers all the pointers used below, which are then dereferenced without further
  // tests.
  if (!wiring_.Check(*this, "RateWindow",
                     {{"title", title},
                      {"message", message},
                      {"rateLabel", rateLabel},
                      {"closeLabel", closeLabel},
                      {"panel", panel}}))
    return;
  const int lang = Languages::CurrentTableIndex();
  title->text = std::string(GameTables::rate[lang]);
  message->text = std::string(GameTables::rateInvitation[lang]);
  rateLabel->text = utf8::ToUpper(GameTables::rateYes[lang]);
  closeLabel->text = utf8::ToUpper(GameTables::rateNo[lang]);
}

void RateWindow::Start() {
  WriteTexts();
  // The panel is tested again because a failed check in WriteTexts ends only that method, not
  // Start.
  auto* anim = panel ? panel->GetComponent<platform::Animation>() : nullptr;
  if (anim) {
    anim->Play("ratewindow_anim");
  } else {
    platform::Log::Error("rate window: no animation on its panel for 'ratewindow_anim'");
  }
}

void RateWindow::Rate() {
  // Loaded first so that the write carries the stored record with only the rated flag changed.
  save.Load();
  save.rated = true;
  SaveFile::Write(save);
  platform::Application::OpenURL(storepage::AppDetails(appId));
}
