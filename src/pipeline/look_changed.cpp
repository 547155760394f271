#include "pipeline/look_changed.h"

#include <algorithm>
#include <cstdint>

namespace quiltara::pipeline {

namespace {

// The object's bounds with its shadow or halo margin, in 64 bits so that
// values from a damaged project cannot overflow.
struct Area {
    std::int64_t left, top, right, bottom;
};

Area areaOf(const document::SCREENOBJECT& o)
{
    const std::int64_t margin = std::max(0, o.EffectMargin);
    return {std::int64_t{o.Bounds.Left} - margin, std::int64_t{o.Bounds.Top} - margin,
            std::int64_t{o.Bounds.Right} + margin, std::int64_t{o.Bounds.Bottom} + margin};
}

bool overlap(const Area& a, const Area& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void markLookChanged(document::Collage& collage, int slot)
{
    document::ScreenObject& changed = collage.object(slot);
    document::markForRefresh(changed);
    document::markModified(collage);
    const Area area = areaOf(changed);
    for (int other = 0; other < collage.NumSlots; ++other) {
        if (other == slot || !collage.isLive(other))
            continue;
        document::ScreenObject& o = collage.object(other);
        // ZOrder 0 is the front.
        if (o.ZOrder < changed.ZOrder && overlap(area, areaOf(o)))
            document::markForRefresh(o);
    }
}

} // namespace quiltara::pipeline
