#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Tracked.h"
#include "engine/input/Input.h"

namespace engine {
class Log;
}

namespace murk {

// An axis fed by an on-screen control.
struct VirtualAxis {
  std::string name;
  float value = 0;
};

// A back-end of the input router: it answers the router's reads and takes the on-screen controls' writes.
class VirtualInput {
 public:
  virtual ~VirtualInput() = default;
  // The engine input behind the hardware reads, and the log for faults.
  void Connect(engine::Input& input) { input_ = input; }

  virtual float GetAxis(std::string_view name, bool raw) = 0;
  virtual bool GetButton(std::string_view name) = 0;
  virtual void SetButtonDown(std::string_view name) = 0;
  virtual void SetButtonUp(std::string_view name) = 0;
  virtual void SetAxisPositive(std::string_view name) = 0;
  virtual void SetAxisNegative(std::string_view name) = 0;
  virtual void SetAxisZero(std::string_view name) = 0;
  virtual void SetAxis(std::string_view name, float value) = 0;
  virtual void SetVirtualMousePositionX(float x) = 0;
  virtual void SetVirtualMousePositionY(float y) = 0;
  virtual void SetVirtualMousePositionZ(float z) = 0;

  bool AxisExists(std::string_view name) const { return axes_.contains(name); }
  void RegisterVirtualAxis(std::string_view name);
  void RegisterVirtualButton(std::string_view name);
  void UnRegisterVirtualAxis(std::string_view name);
  // Null when no axis has that name.
  VirtualAxis* VirtualAxisReference(std::string_view name);

 protected:
  engine::Input* input() const { return input_.get(); }
  const engine::Log& log() const;

  std::map<std::string, VirtualAxis, std::less<>> axes_;
  std::map<std::string, bool, std::less<>> buttons_;  // name to pressed

 private:
  engine::Ref<engine::Input> input_;
};

}  // namespace murk
