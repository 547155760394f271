#pragma once

#include <QFileDialog>

class QLabel;

namespace quiltara::app {

// The picture dialog: an open dialog for one picture file with a preview
// pane beside the file list that shows the picture under the cursor (the
// current file), scaled to fit, with its pixel size below it.
class PictureDialog final : public QFileDialog {
    Q_OBJECT

public:
    PictureDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

    // The preview's picture and its caption, for tests.
    QLabel* previewPicture() const { return m_picture; }
    QLabel* previewCaption() const { return m_caption; }

    // Shows a file in the preview pane; an empty pane for a folder or a
    // file that is not a readable picture.
    void showPreview(const QString& path);

private:
    QLabel* m_picture = nullptr;
    QLabel* m_caption = nullptr;
};

} // namespace quiltara::app
