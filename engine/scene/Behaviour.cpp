/*
 * Reaches the engine's services through the behaviour's scene, so these calls need one; routines
 * start with the behaviour as owner, which StopAllOf can name.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) { return scene().routines().Start(this, std::move(routine)); }

EngineState& Behaviour::engine() const { return scene().engine(); }
const Clock& Behaviour::clock() const { return engine().clock(); }
Random& Behaviour::random() const { return engine().random(); }
const Log& Behaviour::log() const { return engine().log(); }

}  // namespace engine
