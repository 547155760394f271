#pragma once

#include "document/records.h"

#include <string>
#include <vector>

namespace quiltara::pipeline {

// The lines of the Object Properties window for an object, the first one
// empty: "Filename      : " and the others, labels padded to 14 columns.
std::vector<std::string> objectPropertiesLines(const document::SCREENOBJECT& object);

} // namespace quiltara::pipeline
