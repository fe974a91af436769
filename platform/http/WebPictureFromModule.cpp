// The executable's way to the picture decoders: libpng and libjpeg sit in the network module, loaded
// by then (a picture to decode was downloaded).
#include "engine/core/SharedModule.h"
#include "platform/http/WebPicture.h"

namespace murk {

std::optional<engine::TextureData> DecodeWebPicture(const unsigned char* bytes, std::size_t size,
                                                    const PictureBounds& bounds, std::string& problem) {
  const auto decode = engine::FindModuleEntry<decltype(&DecodeWebPicture)>("net", "murk_DecodeWebPicture", problem);
  if (!decode) return std::nullopt;
  return decode(bytes, size, bounds, problem);
}

}  // namespace murk
