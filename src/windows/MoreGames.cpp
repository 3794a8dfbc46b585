#include "windows/MoreGames.h"

#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/io/Application.h"
#include "windows/StorePage.h"

void MoreGames::Start() {
  if (label)
    label->text = std::string(TranslateVariableText::moreGames[LangList::CurrentTableIndex()]);
}

void MoreGames::OpenDeveloperPage() {
  platform::Application::OpenURL(storepage::DeveloperPage(storepage::DeveloperId()));
}
