/*
 * Copies every row of kCoinPacks into the test-mode store as std::string fields, leaving out the
 * coin amounts.
 */
#include "hints-coins/CoinPacks.h"

#include "platform/services/TestStore.h"

void ListCoinPacksInTestStore() {
  std::vector<platform::TestStore::Listing> listing;
  for (const CoinPack& pack : kCoinPacks)
    listing.push_back(
        {std::string(pack.productId), std::string(pack.title), std::string(pack.description)});
  platform::TestStore::SetListing(std::move(listing));
}
