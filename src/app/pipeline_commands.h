#pragma once

#include "document/records.h"
#include "pipeline/pipeline_host.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace quiltara::app {

class TfrmMain;

// The photo pipeline's commands in the main window: the Rotate command ("Rotation
// ..", the object pop-up's "Rotate .." and the "Rotate" tool button) and the
// pop-up's "Properties". Made beside the window before it is shown and
// destroyed before it.
class PipelineCommands final : public QObject {
    Q_OBJECT

public:
    explicit PipelineCommands(TfrmMain& window);
    ~PipelineCommands() override;

    // The window's pipeline host.
    pipeline::PipelineHost& host();

    // The handlers, as the menus and tool buttons call them.
    void RotateClick();
    void PropertiesClick();

    // The dialogs, replaceable by tests: the angle chosen in "Rotate Photo"
    // (nothing after Cancel), and the Object Properties window.
    std::function<std::optional<int>(QWidget* parent, int angle)> chooseAngle;
    std::function<void(QWidget* parent, const document::SCREENOBJECT& object)> showProperties;

private:
    // The selected object when it is a photo, else -1.
    int selectedPhoto() const;

    TfrmMain& m_window;
};

} // namespace quiltara::app
