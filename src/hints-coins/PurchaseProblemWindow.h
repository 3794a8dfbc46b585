#pragma once
// The window shown when the store cannot sell a pack.
#include "windows/MessageWindow.h"

class PurchaseProblemWindow final : public MessageWindow {
 public:
  PurchaseProblemWindow()
      : MessageWindow("PurchaseProblemWindow", GameTables::cancelled,
                      GameTables::purchasesDisabled) {}
};
