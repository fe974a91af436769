#pragma once

#include <string>
#include <vector>

namespace murk {

// The news text's fields: the body split at every "|", empty fields included (one field at least).
// There is no escaping. Line ends at a field's start or end are no part of it.
std::vector<std::string> SplitNewsFields(const std::string& body);

}  // namespace murk
