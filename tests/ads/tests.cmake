# Adverts end to end: the banner, an interstitial after the third word of a four-word set and a
# rewarded video paying 10 coins, played headless on the sample content; pictures of every step
# go to build/tests/ads-shots/.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(TARGET brivolan AND TARGET brivolan-save AND Python3_Interpreter_FOUND)
  add_test(NAME e2e.ads-banner-interstitial-and-reward
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/ads_play.py $<TARGET_FILE:brivolan>
            $<TARGET_FILE:brivolan-save> ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/tests/ads-shots)
endif()
