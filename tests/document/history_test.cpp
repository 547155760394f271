/*
 * Checks the undo history. checkpoint compares the collage with the last recorded state and adds a
 * captioned step only when document content changed, ignoring selection, zoom, drag and display
 * state. captureState builds a DocumentState that reuses the previous state's entries for
 * unchanged objects and stamps, and holds photo streams by pointer. stepBack and stepForward only
 * return states: the caller puts the collage back itself and then reports it through restored,
 * which sets CollageModified by comparing with the saved mark. A drag can fold its follow-up
 * change into the same step, and an emptied document starts a fresh history.
 */
#include "document/history.h"

#include "document/text_field.h"

#include <gtest/gtest.h>

#include <functional>

namespace quiltara::document {
namespace {

// Two photos and a stamp; the history starts from them.
class UndoHistoryTest : public ::testing::Test {
protected:
    // Two 100 x 80 photos, at (0, 0) and (10, 10), plus one stamp on an 800 x 600 canvas.
    void SetUp() override
    {
        collage.CanvasWidth = 800;
        collage.CanvasHeight = 600;
        for (int i = 0; i < 2; ++i) {
            const int slot = AddNewSelection(collage, 10 * i, 10 * i, 100, 80);
            collage.object(slot).InUse = 1;
            collage.object(slot).IsPhoto = 1;
            storeTextCut(collage.object(slot).FileName, "photo" + std::to_string(i) + ".jpg");
        }
        collage.Stamps.push_back(StampRecord{});
        // Clearing the modified flag before reset makes this starting state the saved one.
        clearModified(collage);
        history.reset(collage);
    }

    Collage collage;
    UndoHistory history;
};

struct Change {
    const char* what;
    std::function<void(Collage&)> apply;
};

TEST_F(UndoHistoryTest, OnlyChangesOfTheDocumentAreSteps)
{
    const Change viewOnly[] = {
        {"selection",
         [](Collage& c) {
             selectSlot(c, 0);
             c.SelRect = {1, 2, 3, 4};
             c.SelectionHidden = 1;
         }},
        {"zoom",
         [](Collage& c) {
             c.Zoom = 0.5f;
             c.ZoomedWidth = 400;
             c.ZoomedHeight = 300;
         }},
        {"drag state",
         [](Collage& c) {
             c.Dragging = 1;
             c.SizingHandle = 9;
             c.LastMouseX = 5;
             c.PrevCursorPos = {1, 1};
         }},
        {"version text", [](Collage& c) { storeTextCut(c.VersionText, "Ver 3.00\t"); }},
        {"refresh marks",
         [](Collage& c) {
             markRefreshed(c.object(0));
             c.object(1).ScreenValid = 1;
             c.object(1).BlurDirty = 1;
         }},
        {"mouse selection",
         [](Collage& c) {
             c.object(0).PrevBounds = {7, 7, 7, 7};
         }},
        {"the pictures",
         [](Collage& c) { c.object(0).ScreenPhotoStream = std::make_shared<imaging::BmpStream>(); }},
    };
    // The changes pile up on one collage, and none of them may create a step or set the modified
    // flag.
    for (const Change& change : viewOnly) {
        change.apply(collage);
        EXPECT_FALSE(history.checkpoint(collage, change.what)) << change.what;
    }
    EXPECT_FALSE(collage.CollageModified);

    const Change edits[] = {
        {"move", [](Collage& c) { c.object(1).Left += 5; }},
        {"shadow", [](Collage& c) { c.object(0).Shadow = 1; }},
        {"background", [](Collage& c) { c.BgColor = 0x123456; }},
        {"canvas", [](Collage& c) { c.CanvasWidth = 900; }},
        {"stamp", [](Collage& c) { c.Stamps.push_back(StampRecord{}); }},
        {"photo", [](Collage& c) { c.object(0).DiskPhotoStream = std::make_shared<imaging::BmpStream>(); }},
        {"delete", [](Collage& c) { deletePhoto(c, 1); }},
    };
    // Each edit makes its own step with its caption as the undo text, so there is one step per
    // edit. A new DiskPhotoStream counts as an edit, while the new ScreenPhotoStream above did
    // not.
    for (const Change& change : edits) {
        change.apply(collage);
        EXPECT_TRUE(history.checkpoint(collage, change.what)) << change.what;
        EXPECT_EQ(history.undoCaption(), change.what);
    }
    EXPECT_EQ(history.stepCount(), std::size(edits));
    EXPECT_TRUE(collage.CollageModified);
}

TEST_F(UndoHistoryTest, StepsShareWhatDidNotChange)
{
    // The second call is given the earlier state, so unchanged objects and stamps are taken from
    // it.
    const DocumentState start = captureState(collage);
    collage.object(1).Left += 5;
    const DocumentState moved = captureState(collage, &start);
    // The object entries are shared: object 0 is the very same entry as before, while the moved
    // object 1 got a new one.
    EXPECT_EQ(moved.objects[0], start.objects[0]);
    EXPECT_NE(moved.objects[1], start.objects[1]);
    EXPECT_EQ(moved.stamps, start.stamps);
    // The photo is held, not copied.
    EXPECT_EQ(moved.objects[1]->picture, collage.object(1).DiskPhotoStream);
}

TEST_F(UndoHistoryTest, UndoRedoAndTheSavedMark)
{
    collage.object(0).Grayscale = 1;
    history.checkpoint(collage, "Gray Scale Effect");
    // stepBack hands back the state before the step without touching the collage.
    const DocumentState* back = history.stepBack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->objects[0]->record.Grayscale, 0);
    collage.object(0).Grayscale = 0; // what putting it back does
    // restored tells the history that the collage now matches that state; because it is the saved
    // one, the modified flag clears.
    history.restored(collage, *back);
    EXPECT_FALSE(collage.CollageModified); // back where it was saved
    EXPECT_EQ(history.redoCaption(), "Gray Scale Effect");
    // Only one step exists, so there is nothing further back.
    EXPECT_EQ(history.stepBack(), nullptr);

    const DocumentState* forward = history.stepForward();
    ASSERT_NE(forward, nullptr);
    collage.object(0).Grayscale = 1;
    history.restored(collage, *forward);
    // The redone state differs from the saved one, so the document counts as modified again.
    EXPECT_TRUE(collage.CollageModified);
    EXPECT_EQ(history.stepForward(), nullptr);

    // Saved here: the state before is no longer the saved one.
    clearModified(collage);
    // Recording after clearModified moves the saved mark to the current state.
    history.checkpoint(collage, "Save Collage");
    collage.object(0).Grayscale = 0;
    history.restored(collage, *history.stepBack());
    // Stepping back now leaves the saved state, so the flag is set.
    EXPECT_TRUE(collage.CollageModified);
}

TEST_F(UndoHistoryTest, TheRenderAfterADragJoinsTheDrag)
{
    collage.object(0).Left = 50;
    history.checkpoint(collage, "Resize");
    collage.object(0).Height = 77; // the drop keeps the proportions
    // Passing true joins this change to the previous Resize step instead of adding a new one.
    EXPECT_TRUE(history.checkpoint(collage, "Resize", true));
    EXPECT_EQ(history.stepCount(), 1u);
    // Undo goes back past both changes, to the height before the drag, 80.
    EXPECT_EQ(history.stepBack()->objects[0]->record.Height, 80);
}

TEST_F(UndoHistoryTest, AnotherDocumentStartsAFreshHistory)
{
    collage.object(0).Locked = 1;
    history.checkpoint(collage, "Lock Object");
    DeleteCollage(collage);
    // After DeleteCollage the history starts over: no step is recorded, nothing can be undone and
    // no photo files remain referenced.
    EXPECT_FALSE(history.checkpoint(collage, "Open Collage"));
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.referencedPhotoFiles().empty());
}

} // namespace
} // namespace quiltara::document
