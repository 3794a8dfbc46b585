#pragma once
// Marks the object that holds the board scene's tool buttons; their actions are bound in the
// scene.
#include "platform/core/Object.h"

class GameTools : public platform::Component {};
