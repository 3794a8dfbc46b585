#pragma once
// The four coin packs the shop sells: the store's product id of each and the coins it credits,
// with the title and description the store lists it under. Written here only; the shop, its
// scene and the test-mode store all take them from this table.
#include <array>
#include <string_view>

struct CoinPack {
  std::string_view productId;  // consumable product of the app store
  int coins;                   // credited to the save file when the pack is paid
  std::string_view title;
  std::string_view description;
};

inline constexpr std::array<CoinPack, 4> kCoinPacks = {{
    {"com.kelmor.one", 300, "300 coins", "A small pile of coins"},
    {"com.kelmor.two", 1500, "1500 coins", "A bag of coins"},
    {"com.kelmor.three", 3000, "3000 coins", "A chest of coins"},
    {"com.kelmor.four", 9000, "9000 coins", "A fortune in coins"},
}};

// Hands the packs to the test-mode store, which lists them as a store console would.
void ListCoinPacksInTestStore();
