/*
 * OnStart stores the pose that TeleportBack later writes back, as often as it is called; before
 * OnStart the stored pose is just the defaults.
 */
#include "controls/SimpleTeleporter.h"

#include "engine/Engine.h"

namespace murk {

void SimpleTeleporter::OnStart() {
  if (!teleport) {
    log().Error("controls: the teleporter on \"" + object().Path() + "\" has nothing to put back");
    return;
  }
  startingPos = teleport->position();
  startingRot = teleport->rotation();
}

void SimpleTeleporter::TeleportBack() {
  if (!teleport) return;
  teleport->SetPosition(startingPos);
  teleport->SetRotation(startingRot);
}

}  // namespace murk
