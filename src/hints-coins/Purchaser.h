#pragma once
// The coin shop's link to the store. Only the two signals the board polls are here yet: the
// coins of the last credited purchase and the flag that asks for the thank-you window.
#include "platform/core/Object.h"

class Purchaser : public platform::Component {
 public:
  static inline int numberCount = 0;
  static inline bool purchaseryes = false;
};
