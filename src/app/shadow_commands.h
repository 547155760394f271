#pragma once

#include "pipeline/effect_forms.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace quiltara::app {

class TfrmMain;

// The drop shadow, halo and solid border of the selected photo: "&Drop Shadow
// .." (Photo menu and object pop-up) and the "Shadow" tool button, the
// pop-up's "&Halo ..", and "&Border .." (Photo menu) with the pop-up's
// "Solid Frame ..". Made beside the window before it is shown and destroyed
// before it.
class ShadowCommands final : public QObject {
    Q_OBJECT

public:
    using CustomColours = std::array<std::uint32_t, 16>;

    ShadowCommands(TfrmMain& window, pipeline::PipelineHost& host);

    // The handlers, as the menus and tool buttons call them.
    void DropShadowClick();
    void HaloClick();
    void BorderClick();

    // The dialogs, replaceable by tests: the settings after OK, nothing after
    // Cancel. The halo and border dialogs edit their custom colours in place;
    // the border dialog also tells whether its colour dialog was opened.
    std::function<std::optional<pipeline::effect_forms::ShadowForm>(
        QWidget*, const pipeline::effect_forms::ShadowForm&)>
        chooseShadow;
    std::function<std::optional<pipeline::effect_forms::HaloForm>(
        QWidget*, const pipeline::effect_forms::HaloForm&, CustomColours&)>
        chooseHalo;
    std::function<std::optional<pipeline::effect_forms::BorderForm>(
        QWidget*, const pipeline::effect_forms::BorderForm&, int maxWidth, CustomColours&,
        bool& colourDialogUsed)>
        chooseBorder;

private:
    // The selected object when it is a photo, else -1.
    int selectedPhoto() const;
    // Runs the settings' OK at the command boundary, then follows the menus
    // and repaints.
    template <class Apply>
    void finish(const char* operation, const char* failure, const Apply& apply);

    TfrmMain& m_window;
    pipeline::PipelineHost& m_host;
};

} // namespace quiltara::app
