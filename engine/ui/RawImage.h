#pragma once

#include <memory>

#include "engine/assets/Picture.h"
#include "engine/assets/TextureData.h"
#include "engine/scene/Part.h"

namespace engine {

// A picture made at run time (a downloaded one, say), shown as it is: its pixels when set, else the
// named picture. The pixels come decoded, so drawing never decodes a file.
class RawImage : public Cloneable<RawImage> {
 public:
  Picture picture;
  std::shared_ptr<const TextureData> pixels;

  std::string_view kind() const override { return "RawImage"; }
  void Describe(StateWriter& out) const override {
    out.Field("picture", picture.name);
    out.Field("pixels", pixels ? std::to_string(pixels->width) + "x" + std::to_string(pixels->height) : "none");
  }
};

}  // namespace engine
