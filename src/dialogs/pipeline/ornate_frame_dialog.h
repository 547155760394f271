#pragma once

#include "pipeline/ornate_frames.h"

#include <QDialog>
#include <QImage>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace quiltara::pipeline {

class FrameStrip;

// "Ornate Frame Selection": one row of 170 x 170 cells, each frame drawn
// around a light yellow square with its name below, the object's frame
// preselected; "Enable Ornate Frame", the frame size and "Include Matte".
class OrnateFrameDialog final : public QDialog {
    Q_OBJECT

public:
    // Runs the dialog modally; what OK chose, or nothing after Cancel.
    static std::optional<OrnateFrameChoice>
    chooseFrame(QWidget* parent, const std::vector<std::string>& frames, const OrnateFrameChoice& current);

    OrnateFrameDialog(QWidget* parent, const std::vector<std::string>& frames,
                      const OrnateFrameChoice& current);

    OrnateFrameChoice choice() const;
    int selectedFrame() const { return m_selected; }
    void selectFrame(int index);
    // A cell as the strip draws it.
    QImage cellImage(int index) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class FrameStrip;

    void showState();

    std::vector<std::string> m_frames;
    std::vector<QImage> m_thumbnails; // null where the tile could not be used
    int m_selected = 0;
    FrameStrip* m_strip = nullptr;
    QCheckBox* m_enable = nullptr;
    QLabel* m_enabledText = nullptr;
    QComboBox* m_size = nullptr;
    QLabel* m_sizeText = nullptr;
    QCheckBox* m_matte = nullptr;
};

} // namespace quiltara::pipeline
