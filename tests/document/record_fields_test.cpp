#include "document/record_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

namespace quiltara::document {
namespace {

// Walks a field table over a record: every field lies after the one before
// it, names are unique, and the fields cover every byte of the record but
// the reserved bytes and the reference slots. A field added to records.h
// and not to the table fails here.
template <typename Record, typename Walk>
void expectTableCovers(Walk walk, std::size_t reservedAndReferences)
{
    Record record{};
    const auto* base = reinterpret_cast<const char*>(&record);
    std::ptrdiff_t next = 0;
    std::size_t covered = 0;
    std::set<std::string> names;
    walk(record, [&](const char* name, const auto& field) {
        const std::ptrdiff_t offset = reinterpret_cast<const char*>(&field) - base;
        EXPECT_GE(offset, next) << name;
        next = offset + static_cast<std::ptrdiff_t>(sizeof field);
        covered += sizeof field;
        EXPECT_TRUE(names.insert(name).second) << name;
    });
    EXPECT_EQ(covered + reservedAndReferences, sizeof(Record));
}

TEST(RecordFields, NameEveryStoredByteOfTheThreeRecords)
{
    // SCREENOBJECT: 985 reserved bytes and nine 4-byte references.
    expectTableCovers<SCREENOBJECT>(
        [](SCREENOBJECT& o, auto visit) {
            visitObjectFields(o, [&](const char* name, auto& field, const auto&) { visit(name, field); });
        },
        985 + 9 * 4);
    // CollageHeader: 994 reserved bytes, the never-read MousePressed flag,
    // and 202 references (the object table, Wallpaper, OffScreenBuf).
    expectTableCovers<CollageHeader>([](CollageHeader& h, auto visit) { visitHeaderFields(h, visit); },
                                     994 + 1 + 202 * 4);
    // StampRecord: 5 reserved bytes.
    expectTableCovers<StampRecord>([](StampRecord& s, auto visit) { visitStampFields(s, visit); }, 5);
}

// The defaults of the table on a record full of other values: what is reset
// and what is kept.
TEST(RecordFields, ResetGivesTheDefaultsAndKeepsTheRest)
{
    SCREENOBJECT o;
    std::memset(static_cast<void*>(&o), 0x5A, sizeof o);
    resetObjectFields(o);
    EXPECT_EQ(o.InUse, 0);
    EXPECT_EQ(o.ZOrder, -1);
    EXPECT_EQ(o.AspectRatio, 1.0f);
    EXPECT_EQ(o.MaintainAspect, 1);
    EXPECT_EQ(o.Bounds, kNoRect);
    EXPECT_EQ(o.CropRect, kNoRect);
    EXPECT_EQ(o.TransparentColor, kTransparentColorNotTaken);
    EXPECT_EQ(o.ShadowDepth, 3);
    EXPECT_EQ(o.ShadowIntensity, 120);
    EXPECT_EQ(o.Saturation, 128);
    EXPECT_EQ(o.Value, 255);
    EXPECT_EQ(o.CustomMaskPointCount, 28);
    EXPECT_EQ(o.BorderColor, kWhite);
    EXPECT_EQ(o.TextGradientEndColor, kGrey);
    EXPECT_EQ(o.FileName[0], 0);
    EXPECT_EQ(o.FileName[149], 0);
    EXPECT_EQ(o.CustomMaskPoints[28].Y, 0);
    // Kept: where the object stands, its font and its lock.
    EXPECT_EQ(o.Left, 0x5A5A5A5A);
    EXPECT_EQ(o.TextFontName[0], 0x5A);
    EXPECT_EQ(o.Locked, 0x5A);
}

} // namespace
} // namespace quiltara::document
