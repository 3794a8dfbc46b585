#include "windows/MoreGames.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/io/Application.h"
#include "windows/StorePage.h"

void MoreGames::Start() {
  if (moregame)
    moregame->text = std::string(TranslateVariableText::moreGametext[LangList::Current()]);
}

void MoreGames::OpenUrl() {
  platform::Application::OpenURL(storepage::DeveloperPage(storepage::DeveloperId()));
}
