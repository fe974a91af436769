#pragma once

#include <vector>

#include "engine/assets/Picture.h"
#include "engine/scene/Part.h"

namespace engine {

// A picture made at run time (a downloaded one, say), shown as it is.
class RawImage : public Cloneable<RawImage> {
 public:
  Picture picture;
  std::vector<unsigned char> encoded;  // the picture's file bytes, when it came from outside

  std::string_view kind() const override { return "RawImage"; }
  void Describe(StateWriter& out) const override { out.Field("picture", picture.name); }
};

}  // namespace engine
