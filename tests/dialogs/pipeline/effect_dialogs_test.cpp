/*
 * Tests for the brightness/contrast, colorize, transparency and custom mask dialogs, checking how
 * each opens from the given settings, how its controls move one another, what choice() reports and
 * what the preview shows. Preview checks compare one pixel of the preview label's pixmap with the
 * same pixel of rampPreview run through the imaging library in expectedAt, so the expected colour
 * comes from the same routines the dialog is meant to apply. drag sends a press, one move and a
 * release to a widget for the custom mask outline.
 */
#include "dialogs/pipeline/brightness_contrast_dialog.h"
#include "dialogs/pipeline/colorize_dialog.h"
#include "dialogs/pipeline/custom_mask_dialog.h"
#include "dialogs/pipeline/transparency_dialog.h"

#include "imaging/color_effects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace quiltara::pipeline {
namespace {

// A 300 x 150 preview: a grey ramp from left to right.
imaging::Bitmap rampPreview()
{
    // Bytes 0 and 1 rise with x, from 0 at x = 0 to 255 at x = 299; byte 2 falls with y from 255
    // to 106; byte 3 is 0. At (120, 30): 120 * 255 / 299 = 102 and 255 - 30 = 225.
    imaging::Bitmap b(300, 150, 4);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) {
            std::uint8_t* p = b.view().pixel(x, y);
            p[0] = p[1] = static_cast<std::uint8_t>(x * 255 / 299);
            p[2] = static_cast<std::uint8_t>(255 - y);
            p[3] = 0;
        }
    return b;
}

QRgb shownAt(QLabel* label, int x, int y)
{
    // Alpha is masked off so the comparison sees only the colour.
    return label->pixmap().toImage().pixel(x, y) & 0x00FFFFFF;
}

// What the preview must show at (x, y): the ramp's pixel through the rules.
QRgb expectedAt(int x, int y, auto apply)
{
    // Only the wanted pixel is copied into a 1 x 1 bitmap, and apply works on that.
    imaging::Bitmap one(1, 1, 4);
    const imaging::Bitmap ramp = rampPreview();
    std::copy_n(ramp.view().pixel(x, y), 4, one.view().pixel(0, 0));
    apply(one.view());
    const std::uint8_t* p = one.view().pixel(0, 0);
    // Byte 2 is red and byte 0 blue, so the unchanged ramp pixel at (120, 30) is qRgb(225, 102,
    // 102).
    return qRgb(p[2], p[1], p[0]) & 0x00FFFFFF;
}

// The preview applies the photo's other effects (here negative) with its stored brightness
// replaced by the bars' values, then the preview brightness and contrast.
TEST(BrightnessContrastDialog, ThePreviewShowsTheBarsOverThePhotosOtherEffects)
{
    imaging::ColorSettings settings;
    settings.brightness = 40; // the photo's own: replaced by the bars in the preview
    settings.negative = true;
    BrightnessContrastDialog dialog(nullptr, rampPreview(), settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Brightness/Contrast"));
    EXPECT_EQ(dialog.brightnessBar()->value(), 40);
    // The brightness bar runs from -250; the contrast bar stops at 128.
    EXPECT_EQ(dialog.brightnessBar()->minimum(), -250);
    EXPECT_EQ(dialog.contrastBar()->maximum(), 128);

    dialog.brightnessBar()->setValue(-100);
    dialog.contrastBar()->setValue(50);
    // Forces the redraw so the pixel check sees the new bar values.
    dialog.redrawPreview();
    EXPECT_EQ(shownAt(dialog.previewLabel(), 120, 30), expectedAt(120, 30, [](const imaging::PixelView& v) {
                  imaging::ColorSettings negative;
                  negative.negative = true;
                  imaging::ApplyColorEffects(v, negative);
                  imaging::PreviewBrightness(v, -100);
                  imaging::PreviewContrast(v, 50);
              }));
    EXPECT_EQ(dialog.choice().brightness, -100);
    EXPECT_EQ(dialog.choice().contrast, 50);

    // Reset sets both bars back to 0.
    dialog.findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
    EXPECT_EQ(dialog.choice().brightness, 0);
    EXPECT_EQ(dialog.choice().contrast, 0);
}

// A stored hue of -1 opens at 0 with the enable box clear; moving any bar ticks the box, Sepia
// sets the tint, and Reset sets 0, 128 and 255 without turning colorize off.
TEST(ColorizeDialog, BarsTickTheBoxAndThePresetsSetTheTint)
{
    imaging::ColorSettings settings;
    settings.hue = -1; // none chosen yet: shown as 0
    settings.saturation = 20;
    settings.value = 30;
    settings.grayscale = true;
    ColorizeDialog dialog(nullptr, rampPreview(), settings);
    EXPECT_EQ(dialog.hueBar()->value(), 0);
    EXPECT_FALSE(dialog.enableBox()->isChecked());
    // With the box clear the preview is the plain photo.
    EXPECT_EQ(shownAt(dialog.previewLabel(), 200, 40), expectedAt(200, 40, [](const imaging::PixelView&) {}));

    // Moving a bar is enough to tick the enable box.
    dialog.saturationBar()->setValue(200);
    EXPECT_TRUE(dialog.enableBox()->isChecked());
    dialog.findChild<QPushButton*>(QStringLiteral("btnSepia"))->click();
    EXPECT_EQ(dialog.choice().hue, 40);
    EXPECT_EQ(dialog.choice().saturation, 90);
    EXPECT_EQ(dialog.choice().value, 255);
    // The preview follows 300 ms after the bars rest: the photo's other
    // effects, then the tint.
    QTest::qWait(450);
    EXPECT_EQ(shownAt(dialog.previewLabel(), 200, 40), expectedAt(200, 40, [](const imaging::PixelView& v) {
                  imaging::ColorSettings grey;
                  grey.grayscale = true;
                  imaging::ApplyColorEffects(v, grey);
                  imaging::PreviewColorize(v, 40, 90, 255);
              }));

    dialog.findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
    EXPECT_EQ(dialog.choice().hue, 0);
    EXPECT_EQ(dialog.choice().saturation, 128);
    EXPECT_EQ(dialog.choice().value, 255);
    EXPECT_TRUE(dialog.choice().colorize);
    // Only the box turns colorize off in the choice.
    dialog.enableBox()->setChecked(false);
    EXPECT_FALSE(dialog.choice().colorize);
}

// The edit and the bar mirror each other; the preview shows the sample fading into the button face
// colour as the value rises from 0 to 255.
TEST(TransparencyDialog, TheBarAndTheBoxStayInStepAndThePreviewFades)
{
    // Held in a unique_ptr so it can be destroyed mid-test before the second dialog is built.
    auto dialog = std::make_unique<TransparencyDialog>(nullptr, 77);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Photo Transparency Level"));
    EXPECT_EQ(dialog->edit()->text(), QStringLiteral("77"));
    EXPECT_EQ(dialog->bar()->pageStep(), 10);

    dialog->bar()->setValue(0);
    // The face colour is read from the dialog's own palette, alpha masked like the preview pixels.
    const QRgb face = dialog->palette().color(QPalette::Button).rgb() & 0x00FFFFFF;
    EXPECT_NE(shownAt(dialog->previewLabel(), 60, 40), face) << "opaque: the sample shows";
    // Near the corner only the face shows even when opaque; the sample lies further in.
    EXPECT_EQ(shownAt(dialog->previewLabel(), 5, 5), face);
    dialog->bar()->setValue(255);
    EXPECT_EQ(dialog->edit()->text(), QStringLiteral("255"));
    EXPECT_EQ(shownAt(dialog->previewLabel(), 60, 40), face) << "transparent: only the face shows";

    // Typing: letters are refused, a number moves the bar, text that is not
    // a number sets 0.
    dialog->edit()->clear();
    QTest::keyClicks(dialog->edit(), QStringLiteral("1x2"));
    EXPECT_EQ(dialog->edit()->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->transparency(), 12);
    // "12" followed by "." is not a number, so the level drops to 0.
    QTest::keyClicks(dialog->edit(), QStringLiteral("."));
    EXPECT_EQ(dialog->transparency(), 0);

    dialog->findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
    EXPECT_EQ(dialog->transparency(), 0);

    // The next one opens where this one was closed.
    dialog->move(123, 45);
    const QPoint closedAt = dialog->pos();
    // Destroying the dialog keeps its position for the next one.
    dialog.reset();
    TransparencyDialog again(nullptr, 0);
    EXPECT_EQ(again.pos(), closedAt);
}

imaging::Bitmap photo400x300()
{
    imaging::Bitmap b(400, 300, 4);
    // One uniform colour, so only the outline's geometry matters.
    b.fill(0x00406080);
    return b;
}

void drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // The move carries the held left button, so between press and release the preview sees a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

TEST(CustomMaskDialog, AFirstOutlineIsDraggedAndAStyleRedrawsIt)
{
    const imaging::Bitmap photo = photo400x300();
    // 400 x 300 gives a 300 x 225 preview, as checked below.
    const imaging::Size preview = imaging::customMaskPreviewSize({400, 300});
    std::array<imaging::PolygonPoint, imaging::kCustomMaskPointSlots> none{};
    // Starts on style 0 with spacing 10 and no stored points, so the first outline is built from
    // the style.
    CustomMaskDialog dialog(nullptr, photo.view(), imaging::customMaskDialogStart(preview, 0, 10, 28, none));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Custom Mask"));
    EXPECT_EQ(dialog.width(), 350);
    ASSERT_EQ(dialog.styleList()->count(), 15);
    EXPECT_EQ(dialog.styleList()->itemText(14), QStringLiteral("Triangle - Left Lower"));
    EXPECT_EQ(dialog.preview()->size(), QSize(300, 225));
    // (290, 215) is 10 in from the preview's bottom right: 300 - 10, 225 - 10.
    EXPECT_EQ(dialog.choice().outline.points[6], (imaging::PolygonPoint{290, 215}));

    // Point 0 at (10, 10) is grabbed within 5 pixels and taken along with
    // the closing point.
    drag(dialog.preview(), {13, 8}, {40, 30});
    EXPECT_EQ(dialog.choice().outline.points[0], (imaging::PolygonPoint{40, 30}));
    // Point 12 closes the outline and moves with point 0.
    EXPECT_EQ(dialog.choice().outline.points[12], (imaging::PolygonPoint{40, 30}));
    EXPECT_TRUE(dialog.choice().outlineChanged);

    // A spacing above half the width gives 5; choosing a style uses it.
    dialog.spacingEdit()->setText(QStringLiteral("200"));
    dialog.styleList()->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to make the dialog
    // redraw the style.
    emit dialog.styleList()->activated(4);
    EXPECT_EQ(dialog.choice().style, 4);
    EXPECT_EQ(dialog.choice().spacing, 5);
    EXPECT_EQ(dialog.choice().outline.count, 4);
    // Style 4 has 4 points; with s = 5 its first point is (10, 5).
    EXPECT_EQ(dialog.choice().outline.points[0], (imaging::PolygonPoint{10, 5})) << "\"Slanted\": (2s, s)";

    // Letters do not go into the spacing field.
    dialog.spacingEdit()->clear();
    QTest::keyClicks(dialog.spacingEdit(), QStringLiteral("2a0"));
    EXPECT_EQ(dialog.spacingEdit()->text(), QStringLiteral("20"));
    dialog.findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
    // Reset redraws style 4 with the typed spacing of 20: (2s, s) = (40, 20).
    EXPECT_EQ(dialog.choice().outline.points[0], (imaging::PolygonPoint{40, 20}));
}

} // namespace
} // namespace quiltara::pipeline
