#pragma once
// The thanks for a purchase.
#include "windows/MessageWindow.h"

class ThankYouWindow final : public MessageWindow {
 public:
  ThankYouWindow()
      : MessageWindow("ThankYouWindow", GameTables::success, GameTables::thanksForPurchase) {}
};
