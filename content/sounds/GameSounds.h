#pragma once

#include "engine/audio/ClipLibrary.h"

namespace murk {

// Every sound of the game, made by the game's own code (content/sounds/): footstep1..4, land,
// scary1..3, death1..2, scared1..5, exitcall1..2, changeling, hum, hum_flicker, menu_music,
// tutorial_music. Scenes take their clips from here by name.
void AddGameSounds(engine::ClipLibrary& library);
// The game's library, filled on first use. Filling it makes no samples: only an output does.
const engine::ClipLibrary& GameSounds();

}  // namespace murk
