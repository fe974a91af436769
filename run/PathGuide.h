#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace murk {

class Deaf;
class FirstPersonController;
class SoundCaption;

// A guide figure of the deaf and VR scenes: within 2 units it warps the player's view more and more
// and plays the player's "Changeling" sound; touching it ends the run. Each figure works alone, but
// for the shared sound: a figure the player leaves does not pause it while another has the player in reach.
class PathGuide : public engine::Cloneable<PathGuide, engine::Behaviour> {
 public:
  // How near the player must come for the figure to act, in units.
  static constexpr float kReach = 2;

  PathGuide() : Cloneable(engine::kEveryFrame) {}

  // Set up in the scene: the player's body object, which carries `Deaf` and the children
  // "Changeling" and "FirstPersonCharacter", or "CameraRig" with "CameraRig/MainCamera".
  engine::Ref<engine::SceneObject> player;

  engine::Ref<engine::SceneObject> playerCamera;
  engine::Ref<engine::Camera> cameraComp;
  engine::Ref<Deaf> playerCode;
  engine::Ref<engine::AudioSource> playerSource;
  float distance = 0;
  std::int32_t changingMode = 0;  // 0 narrows the view, 1 lowers the camera, 2 widens the view
  bool paused = false;
  bool VR = false;
  bool done = false;

  // Start-up: once, when the figure first becomes active.
  void OnStart() override;
  // Every frame: measures the distance, then warps the view and plays the sound, or pauses it.
  void EveryFrame() override;
  // A body entered the figure's trigger volume: whatever it is, the run ends.
  void OnContact(engine::SceneObject& other) override;

  std::string_view kind() const override { return "PathGuide"; }
  void Describe(engine::StateWriter& out) const override;

 private:
  bool FindPlayerParts();
  // What the figure found at start-up is all still there.
  bool PartsLive() const;
  void Distort();
  // A figure other than this one that shares the sound and has the player within its reach now.
  bool AnotherFigureInReach() const;
  // The "Changeling" sound's caption comes from the nearest figure that plays it.
  void ClaimCaption();
  void ReleaseCaption();

  // The body whose base field of view the warp is added to; without one the base is 60.
  engine::Ref<FirstPersonController> body_;
  engine::Ref<SoundCaption> caption_;  // on "Changeling", if it has one
  // The player object lacks what the figure needs: it was reported once, and the figure does nothing.
  bool broken_ = false;
};

}  // namespace murk
