/*
 * Gathers the declarations of both test services, so a program needs one call.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/services/TestAdsService.h"
#include "platform/services/TestStore.h"

namespace platform {

void DeclareServiceSettings() {
  TestAdsService::DeclareSettings();
  TestStore::DeclareSettings();
}

}  // namespace platform
