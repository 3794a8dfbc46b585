/*
 * Fills the link's caption from the current language's table row once the wiring check passes, and
 * opens the store address built from the developer identifier.
 */
#include "windows/MoreGames.h"

#include "localisation/GameTables.h"
#include "localisation/Languages.h"
#include "platform/io/Application.h"
#include "windows/StorePage.h"

void MoreGames::Start() {
  if (wiring_.Check(*this, "MoreGames", {{"label", label}}))
    label->text = std::string(GameTables::moreGames[Languages::CurrentTableIndex()]);
}

void MoreGames::OpenDeveloperPage() {
  platform::Application::OpenURL(storepage::DeveloperPage(storepage::DeveloperId()));
}
