/*
 * Builds the headset's body, its world panels and the controls pressed by looking. A control is a
 * button with a `GazeTarget` whose `fill` refers to a hidden image below the button, and that
 * image carries `VRClickMyParent`. MakeHeadsetBody has to run before StandBeforeTheGaze can give a
 * panel, because the latter finds the head through the "GazePointer" object the former creates.
 */
#include "scenes/GazeControls.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/visuals/Palette.h"
#include "controls/FirstPersonController.h"
#include "controls/GazePointer.h"
#include "controls/GazeTarget.h"
#include "controls/RotateWithMe.h"
#include "controls/VRClickMyParent.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldCanvas.h"

namespace murk {
namespace {

// MakeHeadsetBody and AddHeadUpHolder both look the head up by this path, so it must match the
// object names in the player's rig.
constexpr const char* kHeadPath = "CameraRig/MainCamera";

// The label fills its parent's rectangle, so a caption takes its size from whatever it is put
// under.
engine::Label& AddCaption(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string text,
                          int fontSize) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  object.Add<engine::UiRect>(engine::UiRect::Fill());
  engine::Label& label = object.Add<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = palette::kBone;
  return label;
}

// The fill the gaze shows, empty and hidden until then.
engine::SceneObject& AddFill(engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  engine::SceneObject& fill = scene.Create(std::move(name), &parent);
  fill.Add<engine::UiRect>(engine::UiRect::Fill());
  engine::Image& image = fill.Add<engine::Image>();
  image.picture = {"gaze_fill"};
  image.fillAmount = 0;
  fill.Add<VRClickMyParent>();
  fill.SetActive(false);
  return fill;
}

// The gaze target has no `fill` yet; each caller sets it once the fill object exists.
engine::Button& AddGazeTargetButton(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                                    std::function<void()> onClick) {
  engine::SceneObject& object = scene.Create(std::move(name), &parent);
  engine::Button& button = object.Add<engine::Button>();
  button.OnClick(std::move(onClick));
  object.Add<GazeTarget>();
  return button;
}

}  // namespace

engine::SceneObject& AddWorldPanel(engine::Scene& scene, engine::SceneObject* parent, std::string name, glm::vec2 size) {
  engine::SceneObject& panel = scene.Create(std::move(name), parent);
  auto& canvas = panel.Add<engine::WorldCanvas>();
  canvas.size = size;
  canvas.pixelsPerMetre = kPanelPixelsPerMetre;
  return panel;
}

engine::SceneObject& MakeHeadsetBody(engine::Scene& scene, engine::SceneObject& player) {
  if (auto* body = player.Get<FirstPersonController>()) body->VR = true;
  // A phone in a headset cannot be touched: hidden at once, so it never starts or draws, and gone.
  if (engine::SceneObject* touch = scene.Find("MobileControlRig")) {
    touch->SetActive(false);
    touch->Destroy();
  }
  engine::SceneObject* head = player.Find(kHeadPath);
  // A missing head is logged, and the body stands in for it, so the pointer still has an object to
  // look from and the returned reference is valid.
  if (!head) {
    scene.engine().log().Error("scenes: the headset body has no \"" + std::string(kHeadPath) + "\"");
    head = &player;
  }
  scene.Create("GazePointer").Add<GazePointer>().head = head;
  return *head;
}

engine::SceneObject& AddHeadUpHolder(engine::Scene& scene, engine::SceneObject& player) {
  // Without a "CameraRig" the holder hangs from the player itself.
  engine::SceneObject* rig = player.Find("CameraRig");
  engine::SceneObject& holder = scene.Create("VRHud", rig ? rig : &player);
  holder.Add<RotateWithMe>().withWho = player.Find(kHeadPath);
  return holder;
}

engine::Button& AddGazeButton(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption,
                              std::function<void()> onClick, int fontSize) {
  engine::Button& button = AddGazeTargetButton(scene, parent, std::move(name), std::move(onClick));
  engine::SceneObject& text = AddCaption(scene, button.object(), "Text", std::move(caption), fontSize).object();
  // The fill hangs under the text here, two levels below the button, while PressByGaze and
  // AddGazePauseButton put it directly under the button. Code that climbs from a fill to its
  // button must cope with both.
  engine::SceneObject& fill = AddFill(scene, text, "Fill");
  // Its text comes from the caption when the fill starts.
  AddCaption(scene, fill, "FillText", "", fontSize);
  button.object().Get<GazeTarget>()->fill = fill;
  return button;
}

engine::SceneObject* StandBeforeTheGaze(engine::Scene& scene, const char* name) {
  const engine::SceneObject* pointer = scene.Find("GazePointer");
  const GazePointer* gaze = pointer ? pointer->Get<GazePointer>() : nullptr;
  // No pointer, or a pointer whose head is gone, means there is nothing to stand before, and the
  // caller gets null.
  if (!gaze || !gaze->head) return nullptr;
  const engine::SceneObject& head = *gaze->head;
  const glm::vec3 facing = head.rotation() * glm::vec3(0, 0, -1);
  // Only the horizontal part of the facing is used, so the head's pitch and roll drop out and the
  // panel stands level. Facing -z gives atan2(0, 1) = 0; facing +x gives atan2(-1, 0) = -90
  // degrees, which turns -z onto +x.
  const glm::quat heading = glm::angleAxis(std::atan2(-facing.x, -facing.z), glm::vec3(0, 1, 0));
  engine::SceneObject& stand = AddWorldPanel(scene, nullptr, name, engine::kReferenceScreen);
  stand.Get<engine::WorldCanvas>()->overWorld = true;  // no wall nearer than it hides it
  // The pose is taken once and the panel has no parent, so it stays where it was put when the head
  // turns away. Its centre is at head height; at 800 pixels to the metre, a 1920 x 1080 window is
  // 2.4 by 1.35 metres.
  stand.SetLocalPosition(head.position() + heading * glm::vec3(0, 0, -kWindowDistance));
  stand.SetLocalRotation(heading);
  return &stand;
}

// The button keeps its own caption, so this fill gets no "FillText" as AddGazeButton's does.
void PressByGaze(engine::Scene& scene, engine::SceneObject& button) {
  button.Add<GazeTarget>().fill = AddFill(scene, button, "Fill");
}

engine::Button& AddGazePauseButton(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                                   std::string caption, std::function<void()> onClick) {
  engine::Button& button = AddGazeTargetButton(scene, parent, std::move(name), std::move(onClick));
  // The label sits on the button object itself, so there is no "Text" child to look for in this
  // layout.
  engine::Label& label = button.object().Add<engine::Label>();
  label.text = std::move(caption);
  label.fontSize = 40;
  label.color = palette::kBone;
  button.object().Get<GazeTarget>()->fill = AddFill(scene, button.object(), "PauseVR");
  return button;
}

}  // namespace murk
