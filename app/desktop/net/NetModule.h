#pragma once

#include "app/EmbeddedPortal.h"
#include "app/console/NewsFileServer.h"
#include "engine/core/SharedModule.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/picture/WebPicture.h"

namespace murk {

// What the network module (murkhalls-net.so) hands over to the executable.
struct NetModule {
  static constexpr std::uint32_t kVersion = 1;  // raise it whenever an entry is added, removed or changed
  engine::ModuleTableHeader header;
  decltype(&StartHttpWorker) startHttpWorker;
  decltype(&EmbeddedPortal::Start) startEmbeddedPortal;
  decltype(&NewsFileServer::Start) startNewsFileServer;
  decltype(&DecodeWebPicture) decodeWebPicture;
};

}  // namespace murk

extern "C" const murk::NetModule murk_net_module;
