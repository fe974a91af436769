// What the network module offers the executable (see engine/core/SharedModule.h).
#include "app/EmbeddedPortal.h"
#include "app/console/NewsFileServer.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/WebPicture.h"

// Exports functions as constant pointers under unmangled C names, so the executable can look them
// up by string, and decltype keeps each pointer's type the same as its function's declaration.
extern "C" const decltype(&murk::StartHttpWorker) murk_StartHttpWorker = &murk::StartHttpWorker;
extern "C" const decltype(&murk::EmbeddedPortal::Start) murk_StartEmbeddedPortal = &murk::EmbeddedPortal::Start;
extern "C" const decltype(&murk::NewsFileServer::Start) murk_StartNewsFileServer = &murk::NewsFileServer::Start;
extern "C" const decltype(&murk::DecodeWebPicture) murk_DecodeWebPicture = &murk::DecodeWebPicture;
