#include "windows/RateWindow.h"

#include "level-content/Utf8.h"
#include "localisation/LangList.h"
#include "localisation/TranslateVariableText.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/ui/Animation.h"
#include "saved-state/SavesXMLLogic.h"
#include "windows/StorePage.h"

using T = TranslateVariableText;

void RateWindow::Start() {
  const int L = LangList::Current();
  if (uppanel) uppanel->text = std::string(T::m_rate[L]);
  if (reglament) reglament->text = std::string(T::m_rateInvitationStart2[L]);
  if (rate) rate->text = utf8::ToUpper(T::m_rate2[L]);
  if (glose) glose->text = utf8::ToUpper(T::m_close2[L]);
  auto* anim = iwindow ? iwindow->GetComponent<platform::Animation>() : nullptr;
  if (anim) {
    anim->Play("ratewindow_anim");
  } else {
    platform::Log::Error("rate window: no animation on its panel for 'ratewindow_anim'");
  }
}

void RateWindow::OpenUrl() {
  newsaves.LoadSave();
  newsaves.rate = true;
  SavesXMLLogic::SavesValues(newsaves);
  platform::Application::OpenURL(storepage::AppDetails(openurl));
}
