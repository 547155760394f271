/*
 * Exercises the collage's object table: a fixed-capacity array of slots in which NumSlots marks
 * the used range and NumObjects counts the live records. Objects are added through
 * AddNewSelection, which hands back a slot that the caller fills and then marks live. They are
 * removed through deletePhoto, which frees the slot, closes the gap in ZOrder (0 is the front) and
 * selects the front-most survivor. Further tests cover cloning, refresh marking against the
 * visible window, the zoomed selection rectangle, tearing the document down, object captions and
 * how the stored background header is copied into the background state.
 */
#include "document/collage.h"

#include "document/document_error.h"
#include "document/text_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace quiltara::document {
namespace {

// Adds a live photo the way the adding commands do: take the slot, fill the
// record, then make it live.
int addPhoto(Collage& collage, const char* file = "/photos/a.jpg", int width = 20, int height = 20)
{
    // AddNewSelection picks the slot and fills in defaults; the record is not live until InUse is
    // set, so that happens last, after the file name.
    const int slot = AddNewSelection(collage, 0, 0, width, height);
    ScreenObject& o = collage.object(slot);
    o.IsPhoto = 1;
    storeTerminatedText(o.FileName, file);
    o.InUse = 1;
    return slot;
}

// The live ZOrders must be exactly 0 .. NumObjects-1.
void expectZOrdersArePermutation(const Collage& collage)
{
    // Only live slots inside the used range are collected. The size check catches a live count
    // that disagrees with NumObjects, and the sorted comparison catches duplicate or missing
    // layers.
    std::vector<int> orders;
    for (int i = 0; i < collage.NumSlots; ++i)
        if (collage.isLive(i))
            orders.push_back(collage.object(i).ZOrder);
    ASSERT_EQ(static_cast<int>(orders.size()), collage.NumObjects);
    std::sort(orders.begin(), orders.end());
    for (int i = 0; i < static_cast<int>(orders.size()); ++i)
        EXPECT_EQ(orders[static_cast<std::size_t>(i)], i);
}

TEST(AddNewSelection, FirstObjectTakesSlotZeroAtTheFront)
{
    Collage collage;
    const int slot = addPhoto(collage);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(collage.NumSlots, 1);
    EXPECT_EQ(collage.NumObjects, 1);
    EXPECT_EQ(collage.object(0).ZOrder, 0);
    EXPECT_EQ(collage.SelIndex, 0);
    EXPECT_TRUE(collage.CollageModified);
    // At the default zoom the screen selection rectangle equals the canvas bounds; the
    // UpdateSelRect test shows them differing when zoomed.
    EXPECT_EQ(collage.object(0).Bounds, (Rect32{0, 0, 20, 20}));
    EXPECT_EQ(collage.SelRect, (Rect32{0, 0, 20, 20}));
    // The disk stream exists from the start but holds no picture until one is stored.
    ASSERT_TRUE(collage.object(0).DiskPhotoStream);
    EXPECT_TRUE(collage.object(0).DiskPhotoStream->empty());
}

TEST(AddNewSelection, ANewRecordHasTheDefaults)
{
    Collage collage;
    // Calling AddNewSelection without the caller's fill step shows the values a new record starts
    // with.
    const int slot = AddNewSelection(collage, 5, 6, 7, 8);
    const ScreenObject& o = collage.object(slot);
    EXPECT_EQ(o.InUse, 0); // live only once the caller has filled it
    EXPECT_EQ(o.TransparentColor, 0xAAABCDEFu);
    EXPECT_EQ(o.AspectRatio, 1.0f);
    EXPECT_EQ(o.MaintainAspect, 1);
    EXPECT_EQ(o.ZOrder, 0);
    EXPECT_EQ(o.CropRect, kNoRect);
    EXPECT_EQ(o.ShadowDepth, 3);
    EXPECT_EQ(o.ShadowIntensity, 120);
    EXPECT_EQ(o.HaloDepth, 4);
    EXPECT_EQ(o.HaloIntensity, 1);
    EXPECT_EQ(o.Saturation, 128);
    EXPECT_EQ(o.Value, 255);
    EXPECT_EQ(o.CustomMaskEdge, 10);
    EXPECT_EQ(o.CustomMaskPointCount, 28);
    EXPECT_EQ(o.BorderWidth, 4);
    EXPECT_EQ(o.BorderColor, kWhite);
    EXPECT_EQ(o.TextGradientStartColor, kWhite);
    EXPECT_EQ(o.TextGradientEndColor, 0x00808080u);
    EXPECT_EQ(o.TextHaloDepth, 4);
    EXPECT_EQ(o.TextShadowDepth, 2);
    EXPECT_EQ(o.TextBorderWidth, 1);
    EXPECT_EQ(o.RotationWidthRatio, 0.0f);
    // Adding a record also leaves the collage's resize cache at -1, meaning none.
    EXPECT_EQ(collage.ResizeCacheIndex, -1);
}

TEST(DestroyAndInitScreenObject, ResetsToDefaultsAndReleasesStreams)
{
    Collage collage;
    ScreenObject o;
    o.ZOrder = 5;
    o.Shadow = 1;
    o.RotationAngle = 30;
    o.CustomMaskPoints[3] = {4, 5};
    storeTerminatedText(o.FileName, "x.jpg");
    o.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
    collage.ResizeCacheIndex = 2;
    // Every field set above is put back, the owned stream is released, and the collage's resize
    // cache index is dropped as well.
    DestroyAndInitScreenObject(collage, o);
    // A reset record has ZOrder -1, unlike the 0 that AddNewSelection gives, and its transparent
    // colour is the not-taken marker rather than the new-record default.
    EXPECT_EQ(o.ZOrder, -1);
    EXPECT_EQ(o.Shadow, 0);
    EXPECT_EQ(o.RotationAngle, 0);
    EXPECT_EQ(o.CustomMaskPoints[3], (Point32{0, 0}));
    EXPECT_EQ(textOf(o.FileName), "");
    EXPECT_FALSE(o.ResizedPhotoStream);
    EXPECT_EQ(o.TransparentColor, kTransparentColorNotTaken);
    EXPECT_EQ(collage.ResizeCacheIndex, -1);
}

TEST(DeletePhoto, FreesAMiddleSlotWhichTheNextObjectReuses)
{
    Collage collage;
    addPhoto(collage);
    addPhoto(collage);
    addPhoto(collage);
    // Slot 1 is freed but is not at the end of the range, so NumSlots stays 3.
    deletePhoto(collage, 1);
    EXPECT_EQ(collage.NumSlots, 3);
    EXPECT_EQ(collage.NumObjects, 2);
    EXPECT_FALSE(collage.isLive(1));
    expectZOrdersArePermutation(collage);

    // The free slot inside the range is filled before the range grows.
    EXPECT_EQ(addPhoto(collage), 1);
    EXPECT_EQ(collage.NumSlots, 3);
    EXPECT_EQ(collage.NumObjects, 3);
    expectZOrdersArePermutation(collage);
}

TEST(DeletePhoto, TheLastSlotShrinksTheRangeByExactlyOne)
{
    Collage collage;
    addPhoto(collage);
    addPhoto(collage);
    addPhoto(collage);
    deletePhoto(collage, 1);
    // Slot 2 is last in the range, so the range shrinks to 2; slot 1, now last and also free, is
    // not trimmed further.
    deletePhoto(collage, 2);
    // Slot 1 below is free too, but the range shrinks by one only.
    EXPECT_EQ(collage.NumSlots, 2);
    EXPECT_EQ(collage.NumObjects, 1);
}

TEST(DeletePhoto, SelectsTheFrontMostRemainingObject)
{
    Collage collage;
    const int back = addPhoto(collage);
    const int middle = addPhoto(collage);
    const int front = addPhoto(collage);
    // Deleting the front object: the one behind it comes to ZOrder 0.
    deletePhoto(collage, front);
    EXPECT_EQ(collage.SelIndex, middle);
    EXPECT_EQ(collage.object(middle).ZOrder, 0);
    EXPECT_EQ(collage.object(back).ZOrder, 1);
    // After a delete that leaves objects, the selection boxes are marked for redraw, the selection
    // is shown and the drag width is reset to 0.
    EXPECT_EQ(collage.SelBoxesDirty, 1);
    EXPECT_EQ(collage.SelectionHidden, 0);
    EXPECT_EQ(collage.DragStartUnrotatedWidth, 0);

    // Deleting an object behind the front one leaves the front one's layer.
    const int newFront = addPhoto(collage);
    deletePhoto(collage, back);
    EXPECT_EQ(collage.object(newFront).ZOrder, 0);
    EXPECT_EQ(collage.object(middle).ZOrder, 1);
    EXPECT_EQ(collage.SelIndex, newFront);
}

TEST(DeletePhoto, TheLastObjectLeavesAnEmptyRange)
{
    Collage collage;
    const int slot = addPhoto(collage);
    deletePhoto(collage, slot);
    // With nothing left, the used range is empty and the selection state goes to -1 markers,
    // unlike the 0 drag width left by a delete that keeps objects.
    EXPECT_EQ(collage.NumSlots, 0);
    EXPECT_EQ(collage.NumObjects, 0);
    EXPECT_EQ(collage.SelIndex, 0);
    EXPECT_EQ(collage.SelRect.Left, -1);
    EXPECT_EQ(collage.DragStartUnrotatedWidth, -1);
    EXPECT_EQ(collage.SizingHandle, -1);
}

TEST(DeletePhoto, IgnoresSlotsThatAreNotLive)
{
    Collage collage;
    addPhoto(collage);
    // An index past the used range and a negative one are both ignored without changing the count.
    deletePhoto(collage, 5);
    deletePhoto(collage, -1);
    EXPECT_EQ(collage.NumObjects, 1);
}

TEST(ObjectTable, ZOrdersStayAPermutationUnderRandomAddsAndDeletes)
{
    // A fixed seed makes the 2000 steps repeat the same adds and deletes on every run.
    std::mt19937 rng(2024);
    Collage collage;
    for (int step = 0; step < 2000; ++step) {
        // Adds on about two steps in three while there is room, and always when the table is
        // empty; a full table always deletes.
        if (collage.NumObjects == 0 || (rng() % 3 != 0 && collage.NumObjects < kMaxObjects)) {
            addPhoto(collage);
        } else {
            std::vector<int> live;
            for (int i = 0; i < collage.NumSlots; ++i)
                if (collage.isLive(i))
                    live.push_back(i);
            // Deletes a live slot picked from the current range, so both freed middle slots and
            // freed last slots occur.
            deletePhoto(collage, live[rng() % live.size()]);
        }
        ASSERT_LE(collage.NumObjects, collage.NumSlots);
        ASSERT_LE(collage.NumSlots, kMaxObjects);
        expectZOrdersArePermutation(collage);
        if (collage.NumObjects > 0) {
            // After each add or delete, the selected object must be the front one.
            ASSERT_EQ(collage.object(collage.SelIndex).ZOrder, 0) << "step " << step;
        }
    }
}

TEST(AddNewSelection, AReusedSlotCarriesNothingOver)
{
    Collage collage;
    const int slot = addPhoto(collage);
    ScreenObject& old = collage.object(slot);
    // These flags are set on the old record, and a reused slot must not inherit them.
    old.Locked = 1;
    old.OrnateFrame = 1;
    storeTerminatedText(old.OrnateFrameFile, "gold.bmp");
    old.CustomMasked = 1;
    old.CustomMaskShape = 3;
    old.IncludeMatte = 1;
    old.TextBold = 1;
    addPhoto(collage); // keeps the range from shrinking to nothing
    deletePhoto(collage, slot);

    // With the other photo still live, the freed slot lies inside the range and is handed out
    // again.
    EXPECT_EQ(AddNewSelection(collage, 0, 0, 20, 20), slot);
    const ScreenObject& reused = collage.object(slot);
    EXPECT_EQ(reused.Locked, 0);
    EXPECT_EQ(reused.OrnateFrame, 0);
    EXPECT_EQ(textOf(reused.OrnateFrameFile), "");
    EXPECT_EQ(reused.CustomMasked, 0);
    EXPECT_EQ(reused.CustomMaskShape, 0);
    EXPECT_EQ(reused.IncludeMatte, 0);
    EXPECT_EQ(reused.TextBold, 0);
}

TEST(AddNewSelection, The201stObjectIsRefusedWithoutTouchingTheTable)
{
    Collage collage;
    for (int i = 0; i < kMaxObjects; ++i)
        addPhoto(collage);
    // The refused add throws DocumentError and leaves the counts and layers as they were.
    EXPECT_THROW(AddNewSelection(collage, 0, 0, 20, 20), DocumentError);
    EXPECT_EQ(collage.NumSlots, kMaxObjects);
    EXPECT_EQ(collage.NumObjects, kMaxObjects);
    expectZOrdersArePermutation(collage);
    // A freed slot can be used again.
    deletePhoto(collage, 17);
    EXPECT_EQ(addPhoto(collage), 17);
}

TEST(CloneSelectedPhoto, CopiesTheRecordIntoAnIndependentObjectInFront)
{
    Collage collage;
    // Added last, the source is the selection, and the selection is what CloneSelectedPhoto
    // copies.
    const int source = addPhoto(collage, "/photos/beach.jpg", 300, 200);
    ScreenObject& s = collage.object(source);
    s.Left = 40;
    s.Top = 50;
    s.Shadow = 1;
    s.Locked = 1;
    s.RotationAngle = 30;
    s.ResizedPhotoStream = std::make_unique<imaging::BmpStream>();
    imaging::Bitmap pixels(3, 2, 3);
    pixels.fill(0x00112233);
    s.ResizedPhotoStream->store(pixels.view());
    s.DiskPhotoStream->store(pixels.view());

    const int clone = CloneSelectedPhoto(collage);
    ASSERT_NE(clone, source);
    const ScreenObject& n = collage.object(clone);
    EXPECT_EQ(n.InUse, 1);
    // The clone is placed at the origin with the source's size, so its bounds become (0, 0, 300,
    // 200) wherever the source stood.
    EXPECT_EQ(n.Left, 0);
    EXPECT_EQ(n.Top, 0);
    EXPECT_EQ(n.Width, 300);
    EXPECT_EQ(n.Height, 200);
    // The clone goes in front at layer 0, pushes the source back to layer 1 and becomes the
    // selection.
    EXPECT_EQ(n.ZOrder, 0);
    EXPECT_EQ(collage.object(source).ZOrder, 1);
    EXPECT_EQ(textOf(n.FileName), "/photos/beach.jpg");
    EXPECT_EQ(n.Shadow, 1);
    EXPECT_EQ(n.Locked, 1);
    EXPECT_EQ(n.RotationAngle, 30);
    EXPECT_EQ(n.Bounds, (Rect32{0, 0, 300, 200}));
    EXPECT_EQ(collage.SelIndex, clone);
    EXPECT_EQ(collage.NumObjects, 2);

    // Same content, separate streams: changing one leaves the other alone.
    ASSERT_TRUE(n.ResizedPhotoStream && n.MaskStream && n.RotationMaskStream && n.PreviewStream);
    EXPECT_EQ(n.ResizedPhotoStream->bytes(), s.ResizedPhotoStream->bytes());
    // Equal bytes in different objects show the stream was copied, not shared.
    EXPECT_NE(n.ResizedPhotoStream.get(), s.ResizedPhotoStream.get());
    EXPECT_EQ(n.DiskPhotoStream->bytes(), s.DiskPhotoStream->bytes());
    collage.object(clone).ResizedPhotoStream->clear();
    EXPECT_FALSE(s.ResizedPhotoStream->empty());
    EXPECT_EQ(s.Left, 40);
    // The source keeps its place but is marked for refresh.
    EXPECT_TRUE(s.NeedsRefresh);
}

TEST(CloneSelectedPhoto, RefusesATextObject)
{
    Collage collage;
    const int slot = AddNewSelection(collage, 0, 0, 100, 100);
    collage.object(slot).IsText = 1;
    collage.object(slot).InUse = 1;
    // Only photo objects can be cloned; a selected text object makes the call throw DocumentError.
    EXPECT_THROW(CloneSelectedPhoto(collage), DocumentError);
}

TEST(MarkToRefreshAllOnScreenObjects, MarksOnlyObjectsInTheVisibleWindow)
{
    Collage collage;
    const ViewportState view{-100, -50, 400, 300}; // window (100, 50) .. (500, 350)
    struct Place {
        int left, top;
        bool visible;
    };
    // Objects are 20 x 20; edges that touch the window count as inside.
    const Place places[] = {{0, 0, false},     {90, 40, true},   {80, 30, true},   {501, 60, false},
                            {200, 351, false}, {500, 350, true}, {79, 100, false}, {300, 29, false}};
    std::vector<int> slots;
    for (const Place& p : places) {
        const int slot = addPhoto(collage);
        collage.object(slot).Left = p.left;
        collage.object(slot).Top = p.top;
        // Left and Top were set directly, so UpdateSelRect brings Bounds in line before the
        // visibility test.
        UpdateSelRect(collage, slot);
        // Every object starts as valid on screen, so the test can see which ones the marking
        // clears.
        collage.object(slot).ScreenValid = 1;
        slots.push_back(slot);
    }
    // Cleared so the check below shows that the marking itself sets the modified flag.
    collage.CollageModified = false;
    // Each object is 20 x 20. The one at (80, 30) ends at (100, 50), touching the window corner,
    // so it counts. The one at (79, 100) ends at x 99 and the one at (300, 29) ends at y 49, one
    // short, so they do not.
    MarkToRefreshAllOnScreenObjects(collage, shownViewport(collage, view));
    EXPECT_TRUE(collage.CollageModified);
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const ScreenObject& o = collage.object(slots[i]);
        // Visible objects get NeedsRefresh and keep ScreenValid; the others have ScreenValid
        // cleared.
        EXPECT_EQ(o.NeedsRefresh, places[i].visible ? 1 : 0) << "place " << i;
        EXPECT_EQ(o.ScreenValid, places[i].visible ? 1 : 0) << "place " << i;
    }
}

TEST(UpdateSelRect, RoundsThePositionUpAndTruncatesTheSize)
{
    Collage collage;
    const int slot = addPhoto(collage);
    ScreenObject& o = collage.object(slot);
    o.Left = 11;
    o.Top = 3;
    o.Width = 101;
    o.Height = 51;
    collage.Zoom = 0.5f;
    // Bounds are in canvas pixels: right is 11 + 101 = 112 and bottom is 3 + 51 = 54. At zoom 0.5
    // the left of 5.5 and top of 1.5 round up to 6 and 2, while the 50.5 x 25.5 size truncates to
    // 50 x 25, giving right 56 and bottom 27.
    UpdateSelRect(collage, slot);
    EXPECT_EQ(o.Bounds, (Rect32{11, 3, 112, 54}));
    EXPECT_EQ(collage.SelRect, (Rect32{6, 2, 56, 27}));
}

TEST(DeleteCollage, EmptiesTheDocument)
{
    // Records what the collage reports to its observer during set-up and tear-down.
    struct Recorder : CollageObserver {
        std::set<int> removed;
        int bufferRequests = 0;
        int bufferReleases = 0;
        void objectMenuEntryRemoved(int slot) override { removed.insert(slot); }
        void viewportBuffersRequested(int width, int height) override
        {
            // At the client size.
            EXPECT_EQ(width, 0);
            EXPECT_EQ(height, 0);
            ++bufferRequests;
        }
        void viewportBuffersReleased() override { ++bufferReleases; }
    } recorder;
    Collage collage;
    collage.Observer = &recorder;
    InitCollage(collage);
    // InitCollage asks for viewport buffers exactly once.
    EXPECT_EQ(recorder.bufferRequests, 1);
    addPhoto(collage);
    addPhoto(collage);
    storeTerminatedText(collage.BgTextureFile, "/t/wood.jpg");

    // A work object is attached so the test can see DeleteCollage drop it.
    collage.Work = std::make_unique<CollageWork>();
    // Tearing down removes the menu entry of each used slot, releases the buffers once, frees the
    // slot records and clears the texture name.
    DeleteCollage(collage);
    EXPECT_EQ(collage.NumSlots, 0);
    EXPECT_EQ(collage.NumObjects, 0);
    EXPECT_EQ(collage.SelIndex, 0);
    EXPECT_EQ(textOf(collage.BgTextureFile), "");
    EXPECT_EQ(recorder.bufferReleases, 1);
    EXPECT_FALSE(collage.Objects[0]);
    EXPECT_EQ(recorder.removed, (std::set<int>{0, 1}));
    EXPECT_FALSE(collage.Work);
}

// One row per object kind: the content goes into the text line for text objects and into the file
// name otherwise.
struct CaptionCase {
    bool isText;
    bool fromClipboard;
    const char* content;
    const char* caption;
};

// Photos show the part after the last '/' or '\\', prefixed by Photo or Clipboard. Text shows at
// most 19 characters of the first line followed by "..": "A first line that is long" keeps "A
// first line that i", and "One\nTwo" is cut at the newline.
constexpr CaptionCase kCaptionCases[] = {
    {false, false, "/home/u/Pictures/beach.jpg", "Photo: beach.jpg"},
    {false, false, "C:\\Photos\\old.jpg", "Photo: old.jpg"},
    {false, true, "/ws/data/temp/CLIP3.bmp", "Clipboard: CLIP3.bmp"},
    {true, false, "Hello", "Text: Hello.."},
    {true, false, "Exactly nineteen ch", "Text: Exactly nineteen ch.."},
    {true, false, "A first line that is long\nsecond", "Text: A first line that i.."},
    {true, false, "One\nTwo", "Text: One.."},
};

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, NamesTheObject)
{
    ScreenObject o;
    o.IsText = GetParam().isText;
    o.IsPhoto = !GetParam().isText;
    o.FromClipboard = GetParam().fromClipboard;
    if (o.IsText)
        storeText(o.TextLine, GetParam().content);
    else
        storeTerminatedText(o.FileName, GetParam().content);
    o.ZOrder = 2;
    EXPECT_EQ(ObjectCaption(o), GetParam().caption);
    // The menu text adds the object's ZOrder to the caption as its layer.
    EXPECT_EQ(ObjectMenuText(o), std::string(GetParam().caption) + " (Layer 2)");
}

INSTANTIATE_TEST_SUITE_P(Table, Caption, ::testing::ValuesIn(kCaptionCases));

} // namespace
} // namespace quiltara::document

namespace quiltara::document {
namespace {

// The stored colours and fill type are copied as they are. The kind is 1 whenever a texture name
// is stored; without one it is 0 for fill type 0 and 2 for fill type 3.
TEST(FollowStoredBackground, TakesColoursFillTypeAndKindFromTheHeader)
{
    struct Case {
        const char* texture;
        int fillType;
        int kind;
    };
    for (const Case c :
         {Case{"", 0, 0}, Case{"", 3, 2}, Case{"/t/WOOD.JPG", 0, 1}, Case{"/t/WOOD.JPG", 4, 1}}) {
        Collage collage;
        collage.BgColor = 0x00112233;
        collage.BgEndColor = 0x00445566;
        collage.FillType = c.fillType;
        // snprintf keeps the fixed-size name terminated.
        std::snprintf(collage.BgTextureFile, sizeof collage.BgTextureFile, "%s", c.texture);
        followStoredBackground(collage);
        EXPECT_EQ(collage.Background.PaletteColor, 0x00112233u);
        EXPECT_EQ(collage.Background.PaletteEndColor, 0x00445566u);
        EXPECT_EQ(collage.Background.PaletteFillType, c.fillType);
        EXPECT_EQ(collage.Background.BackgroundKind, c.kind) << c.texture << " " << c.fillType;
        EXPECT_EQ(collage.Background.CurrentTexture, c.texture);
    }
}

} // namespace
} // namespace quiltara::document
