#pragma once

#include "portal-server/core/ApiContext.h"
#include "portal-server/core/ApiTypes.h"

namespace portal {

ApiResponse UnlockTrophy(ApiContext& context, const ApiRequest& request);
ApiResponse ListTrophies(ApiContext& context, const ApiRequest& request);
ApiResponse AddScore(ApiContext& context, const ApiRequest& request);
// `table` is the path's last part, as sent.
ApiResponse TopOfTable(ApiContext& context, const ApiRequest& request, const std::string& table);
// `tableAndName` is "{table}/{name}" as the path gives them: the replay that proved the row's score.
ApiResponse RowReplay(ApiContext& context, const ApiRequest& request, const std::string& tableAndName);

}  // namespace portal
