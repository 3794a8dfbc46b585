#pragma once
// Marks the thank-you window of a purchase; the window's texts and buttons are the scene's.
#include "platform/core/Object.h"

class ThanksForGame : public platform::Component {};
