#pragma once

#include <glm/glm.hpp>

#include "controls/VirtualInput.h"

namespace murk {

// The router's back-end for on-screen controls: virtual axes and buttons by name. A name it does not
// know yet is added, at 0 or not pressed, by the first read or write.
class TouchInput : public VirtualInput {
 public:
  float GetAxis(std::string_view name, bool raw) override;
  bool GetButton(std::string_view name) override { return Button(name); }
  void SetButtonDown(std::string_view name) override { Button(name) = true; }
  void SetButtonUp(std::string_view name) override { Button(name) = false; }
  void SetAxisPositive(std::string_view name) override { SetAxis(name, 1); }
  void SetAxisNegative(std::string_view name) override { SetAxis(name, -1); }
  void SetAxisZero(std::string_view name) override { SetAxis(name, 0); }
  void SetAxis(std::string_view name, float value) override { Axis(name).value = value; }
  void SetVirtualMousePositionX(float x) override { virtualMousePosition_.x = x; }
  void SetVirtualMousePositionY(float y) override { virtualMousePosition_.y = y; }
  void SetVirtualMousePositionZ(float z) override { virtualMousePosition_.z = z; }

  glm::vec3 virtualMousePosition() const { return virtualMousePosition_; }

 private:
  VirtualAxis& Axis(std::string_view name);
  bool& Button(std::string_view name);

  glm::vec3 virtualMousePosition_{0};
};

}  // namespace murk
