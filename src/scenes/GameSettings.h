#pragma once
// Every setting of the game (settings.ini in the data folder), declared in one place with its
// default and its explanation: the game's own and those of the test-mode services. Call it
// before the settings are loaded, so that the file written on the first run lists them all and
// unknown keys can be told apart; declaring twice changes nothing.
namespace scenes {
void DeclareSettings();
}
