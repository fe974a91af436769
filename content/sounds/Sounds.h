#pragma once

#include "content/sounds/Dsp.h"

// The makers of the game's sounds, one family a file. Each makes mono samples at `rate`.
namespace murk::sounds {

// Footsteps.cpp: shoes on the maze's concrete.
dsp::Samples Footstep(int variant, int rate);  // variant 1..4
dsp::Samples Landing(int rate);

// Creature.cpp: the creature showing itself, and the player's end.
dsp::Samples Scary(int variant, int rate);  // 1 shriek, 2 swell into a hit, 3 scraping metal and whispers
dsp::Samples Death(int variant, int rate);  // 1 a crushing hit, 2 a falling scream

// Breath.cpp: the player's fright.
dsp::Samples Gasp(int variant, int rate);  // variant 1..4
dsp::Samples Heartbeat(int rate);

// ExitCalls.cpp: loops, each a call followed by its echo and a pause.
dsp::Samples HornCall(float loopSeconds, int rate);
dsp::Samples BellCall(float loopSeconds, int rate);

// Ambience.cpp: loops.
dsp::Samples LightHum(float loopSeconds, int rate);
dsp::Samples FlickeringHum(float loopSeconds, int rate);
dsp::Samples Changeling(float loopSeconds, int rate);

// Music.cpp: loops.
dsp::Samples MenuMusic(float loopSeconds, int rate);
dsp::Samples TutorialMusic(float loopSeconds, int rate);

}  // namespace murk::sounds
