#pragma once

#include "engine/assets/Picture.h"
#include "engine/scene/Part.h"

namespace engine {

// A picture on screen; the fill amount (0 to 1) shows part of it, as gauges drawn as pictures do.
class Image : public Cloneable<Image> {
 public:
  Picture picture;
  float fillAmount = 1;

  std::string_view kind() const override { return "Image"; }
  void Describe(StateWriter& out) const override {
    out.Field("picture", picture.name);
    out.Field("fillAmount", fillAmount);
  }
};

}  // namespace engine
