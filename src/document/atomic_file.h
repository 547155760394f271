#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quiltara::document {

// Replaces the file at path with bytes so that a failure at any point leaves
// the file that was there as it was: the bytes go to a temporary file in the
// same folder (path + ".saving-XXXXXX", locked while it is written), are
// flushed to the disk, and only then is the temporary file renamed over the
// old one. A file the user may not write is not replaced. A path that is a
// link replaces the file the link leads to. Throws SaveError naming the
// cause.
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// Copies the file source to target the same way: target is either what it
// was or a whole copy. Throws SaveError naming the cause.
void copyFileOver(const std::string& source, const std::string& target);

// Removes the temporary files that earlier saves to path left when they were
// stopped before they ended (a crash, a kill, a power cut). One that a save
// still writes is locked by it and stays. Failures are ignored: a file that
// cannot be removed only takes room.
void removeStaleSaveFiles(const std::string& path);

} // namespace quiltara::document
