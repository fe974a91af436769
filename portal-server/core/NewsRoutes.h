#pragma once

#include "portal-server/core/ApiContext.h"
#include "portal-server/core/ApiTypes.h"

namespace portal {

// The news folder's `news.txt` and `picture.png`; the file names are fixed, never taken from a request.
ApiResponse NewsText(ApiContext& context, const ApiRequest& request);
ApiResponse NewsPicture(ApiContext& context, const ApiRequest& request);
ApiResponse Health(ApiContext& context, const ApiRequest& request);

}  // namespace portal
