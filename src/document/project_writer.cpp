/*
 * Turns a collage into the flat .CLG bytes and writes them. encodeCollage copies the header, one
 * record per slot and the stamp records, raw and in that order. SaveCollage first writes the
 * version text and stamp count into the collage itself, then clears leftovers of stopped saves and
 * replaces the file with those bytes.
 */
#include "document/project_writer.h"

#include "base/action_log.h"
#include "document/atomic_file.h"
#include "document/record_limits.h"
#include "document/texts.h"

#include <algorithm>
#include <cstring>

namespace quiltara::document {
namespace {

template <typename Record>
void append(std::vector<std::uint8_t>& bytes, const Record& record)
{
    // Copies the record's bytes as they lie in memory, padding included, so the file layout is the
    // struct layout.
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), first, first + sizeof record);
}

} // namespace

std::vector<std::uint8_t> encodeCollage(const Collage& collage)
{
    // A negative NumSlots writes no slot records; more than kMaxObjects writes only the first
    // kMaxObjects.
    const int slots = std::clamp(collage.NumSlots, 0, kMaxObjects);
    const std::size_t stamps = std::min<std::size_t>(collage.Stamps.size(), kMaxStamps);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sizeof(CollageHeader) + slots * sizeof(SCREENOBJECT) + stamps * sizeof(StampRecord));

    CollageHeader header = collage.header();
    clearReferences(header);
    // Set from the count actually appended, so the header always matches the stamp records that
    // follow.
    header.NumStamps = static_cast<std::int32_t>(stamps);
    append(bytes, header);
    for (int i = 0; i < slots; ++i) {
        SCREENOBJECT record{};
        // An empty slot is written as an all-zero record.
        if (collage.Objects[static_cast<std::size_t>(i)])
            record = collage.object(i).record();
        clearReferences(record);
        append(bytes, record);
    }
    for (std::size_t i = 0; i < stamps; ++i)
        append(bytes, collage.Stamps[i]);
    return bytes;
}

void SaveCollage(Collage& collage, const std::string& path)
{
    app::LogAction("SaveCollage", path);
    // These change the collage in memory, not only the file.
    std::memcpy(collage.VersionText, texts::kVersionText, sizeof collage.VersionText);
    collage.NumStamps = static_cast<std::int32_t>(std::min<std::size_t>(collage.Stamps.size(), kMaxStamps));
    removeStaleSaveFiles(path);
    replaceFileContents(path, encodeCollage(collage));
}

} // namespace quiltara::document
