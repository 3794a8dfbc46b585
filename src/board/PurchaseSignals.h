#pragma once
// What the coin shop tells the board about paid purchases. The shop raises these; the board
// polls them every frame, shows the new coin count and opens the thank-you window.
struct PurchaseSignals {
  // Coins of the last purchase credited in this run; 0 until one is, and never lowered again.
  static inline int lastCreditedCoins = 0;
  // Raised when a purchase is credited; the board opens the thank-you window and lowers it.
  static inline bool purchaseCredited = false;
};
