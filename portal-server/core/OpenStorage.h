#pragma once

#include <memory>
#include <string>

#include "portal-server/core/Storage.h"

namespace portal {

// The storage named by `sqlite:FILE` or a `postgresql://` URI, with `connections` connections,
// its schema made if missing. Throws StorageUnavailable (bad name, database not reachable, a
// password in the URI: the command line shows it to every user of the machine).
std::unique_ptr<Storage> OpenStorage(const std::string& database, std::size_t connections, const std::string& password = "");

}  // namespace portal
