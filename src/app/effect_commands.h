#pragma once

#include "dialogs/pipeline/brightness_contrast_dialog.h"
#include "dialogs/pipeline/colorize_dialog.h"
#include "pipeline/mask_operations.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace quiltara::app {

class TfrmMain;

// The mask and colour commands on the selected photo: mask from disk,
// custom mask, clear mask, brightness and contrast, colorize, grayscale,
// negative and transparency, from the Photo menu, the object pop-up and the
// tool buttons. Made beside the window before it is shown and destroyed
// before it.
class EffectCommands final : public QObject {
    Q_OBJECT

public:
    EffectCommands(TfrmMain& window, pipeline::PipelineHost& host);

    // The handlers, as the menus and tool buttons call them.
    void SelectMaskClick();
    void CustomMaskClick();
    void ClearMaskClick();
    void BrightnessContrastClick();
    void ColorizeClick();
    void GrayscaleClick();
    void NegativeClick();
    void TransparencyClick();

    // The dialogs, replaceable by tests; nothing after Cancel.
    std::function<std::optional<pipeline::CustomMaskChoice>(QWidget*, const imaging::PixelView& photo,
                                                            const imaging::CustomMaskStart&)>
        editCustomMask;
    std::function<std::optional<pipeline::BrightnessContrastDialog::Choice>(
        QWidget*, const imaging::Bitmap& preview, const imaging::ColorSettings&)>
        chooseBrightnessContrast;
    std::function<std::optional<pipeline::ColorizeDialog::Choice>(QWidget*, const imaging::Bitmap& preview,
                                                                  const imaging::ColorSettings&)>
        chooseColorize;
    std::function<std::optional<int>(QWidget*, int transparency)> chooseTransparency;

private:
    // The selected photo that takes masks and colour effects (not text, not
    // a transparent photo), else -1.
    int selectedPhoto(bool transparentToo = false) const;
    // The object's 300 x 150 preview picture.
    imaging::Bitmap previewOf(int slot) const;
    // Renders what the command marked, follows the menus and repaints.
    void renderAndRepaint();
    // Runs body on the selected photo inside the command boundary.
    template <typename Body>
    void onSelectedPhoto(const char* operation, bool transparentToo, Body&& body);

    TfrmMain& m_window;
    pipeline::PipelineHost& m_host;
};

} // namespace quiltara::app
