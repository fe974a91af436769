// What the network module offers the executable (see engine/core/SharedModule.h).
#include "app/desktop/net/NetModule.h"

extern "C" const murk::NetModule murk_net_module = {
    .header = engine::HeaderOf<murk::NetModule>(),
    .startHttpWorker = &murk::StartHttpWorker,
    .startEmbeddedPortal = &murk::EmbeddedPortal::Start,
    .startNewsFileServer = &murk::NewsFileServer::Start,
    .decodeWebPicture = &murk::DecodeWebPicture,
};
