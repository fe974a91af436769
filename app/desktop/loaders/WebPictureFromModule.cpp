// The executable's way to the picture decoders: libpng and libjpeg sit in the network module, loaded
// by then (a picture to decode was downloaded).
#include "app/desktop/net/NetModule.h"

namespace murk {

std::optional<engine::TextureData> DecodeWebPicture(const unsigned char* bytes, std::size_t size,
                                                    const PictureBounds& bounds, std::string& problem) {
  const auto* net = engine::FindModuleTable<NetModule>("net", problem);
  if (!net) return std::nullopt;
  return net->decodeWebPicture(bytes, size, bounds, problem);
}

}  // namespace murk
