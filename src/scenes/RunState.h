#pragma once
// The few statics that outlive a scene: the player's choices (language, level, tile size), the
// board's selection colour and chosen word, the click sound's setting and the signals of the
// coin shop. A run starts with them as below; tests put them back with ResetRunState.
namespace scenes {
void ResetRunState();
}
