/*
 * Tests that TypedSaveDialog takes its title from the caption and starts on the filter that
 * request.type picks. Type 3 selects "GIF", the third filter, so types count from 1. When the user
 * picks another entry in the type list, typeChanged is called once with the current file name and
 * the new type. The name it returns fills the name box and ends up in choice().
 */
#include "ui/typed_save_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace quiltara::app {
namespace {

TEST(TypedSaveDialog, PickingAnotherTypeRenamesTheFileInTheNameBox)
{
    std::vector<std::pair<QString, int>> calls;
    TypedSaveRequest request;
    request.caption = "Save Graphic File";
    request.folder = QDir::tempPath();
    request.filters = {"JPEG (*.jpg *.jpeg)", "PNG (*.png)", "GIF (*.gif)", "Bitmap (*.bmp)"};
    request.type = 3;
    // An empty name gets an empty answer; any other name gets "renamed" plus the type, so the test
    // can see which type reached the callback.
    request.typeChanged = [&](const QString& name, int type) {
        calls.emplace_back(name, type);
        return name.isEmpty() ? QString() : "renamed" + QString::number(type);
    };
    TypedSaveDialog dialog(nullptr, request);
    EXPECT_EQ(dialog.windowTitle(), "Save Graphic File");
    EXPECT_EQ(dialog.selectedNameFilter(), "GIF (*.gif)");

    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(types, nullptr);
    ASSERT_NE(name, nullptr);
    dialog.selectFile(QDir::tempPath() + "/collage.gif");
    types->setCurrentIndex(0);
    // A real click sends both activated signals. A single recorded call shows the two together do
    // not rename twice.
    emit types->activated(0); // as a click on the list does
    emit types->textActivated(types->itemText(0));
    ASSERT_EQ(calls.size(), 1u);
    // (Qt may have changed the extension itself already.)
    EXPECT_TRUE(calls[0].first.startsWith("collage.")) << calls[0].first.toStdString();
    EXPECT_EQ(calls[0].second, 1);
    EXPECT_EQ(name->text(), "renamed1");
    const TypedSaveChoice choice = dialog.choice();
    EXPECT_EQ(choice.type, 1);
    // The chosen path is the folder joined with the name the callback returned.
    EXPECT_TRUE(choice.path.endsWith("/renamed1")) << choice.path.toStdString();
}

} // namespace
} // namespace quiltara::app
