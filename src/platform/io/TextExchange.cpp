/*
 * Keeps one process-wide set of backend hooks and forwards each call to the matching one, or
 * reports false when that hook is empty.
 */
#include "platform/io/TextExchange.h"

#include <utility>

namespace platform {
namespace {
TextExchangeHooks& Hooks() {
  static TextExchangeHooks hooks;
  return hooks;
}
}  // namespace

void SetTextExchange(TextExchangeHooks hooks) {
  Hooks() = std::move(hooks);
}

bool CanExchangeText() {
  return Hooks().offer && Hooks().request;
}

bool OfferText(const std::string& fileName, const std::string& text, std::function<Rect()> area,
               std::function<void(bool copied)> copied) {
  // Returning here drops `copied` uncalled, so the caller must act on the false itself.
  if (!Hooks().offer) return false;
  Hooks().offer(fileName, text, std::move(area), std::move(copied));
  return true;
}

void WithdrawText() {
  if (Hooks().withdraw) Hooks().withdraw();
}

bool RequestText(const TextRequest& request) {
  if (!Hooks().request) return false;
  Hooks().request(request);
  return true;
}

}  // namespace platform
