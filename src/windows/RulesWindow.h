#pragma once
// The rules of the game, shown when the first level starts.
#include "windows/MessageWindow.h"

class RulesWindow final : public MessageWindow {
 public:
  RulesWindow() : MessageWindow("RulesWindow", GameTables::rules, GameTables::rulesText) {}
};
