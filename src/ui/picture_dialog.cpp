#include "ui/picture_dialog.h"

#include "imaging/picture_decoder.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <filesystem>
#include <vector>

namespace quiltara::app {
namespace {

constexpr int kPreviewSide = 220;
// Larger pictures are not previewed: reading them would take the dialog's
// time and memory.
constexpr qint64 kMaxPreviewPixels = 100'000'000;

bool previewable(QSize size)
{
    return size.isValid() && static_cast<qint64>(size.width()) * size.height() <= kMaxPreviewPixels;
}

// The size a picture is shown at: fitted into the pane, small pictures not
// enlarged.
QSize previewSize(QSize size)
{
    QSize shown = size.scaled(kPreviewSide - 4, kPreviewSide - 4, Qt::KeepAspectRatio);
    if (size.width() <= shown.width() && size.height() <= shown.height())
        shown = size;
    return shown.expandedTo({1, 1});
}

// The pictures Qt reads itself, scaled while reading.
QImage qtPreview(const QString& path, QSize& size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    size = reader.size();
    if (!previewable(size))
        return {};
    reader.setScaledSize(previewSize(size));
    return reader.read();
}

// The others (HEIC, AVIF, WebP, TIFF, PCX, PSD, ...) through the program's
// own decoders, routed by name as a photo is, at the pane's size.
QImage programPreview(const QString& path, QSize& size)
{
    try {
        const std::filesystem::path file(path.toStdString());
        const std::vector<std::uint8_t> bytes = imaging::readPictureFile(file);
        const imaging::PictureRoute route = imaging::routeForFileName(file.filename().string());
        const imaging::PictureInfo info = imaging::queryPicture(bytes, route);
        size = QSize(info.size.width, info.size.height);
        if (!previewable(size))
            return {};
        const QSize shown = previewSize(size);
        imaging::Bitmap picture;
        imaging::decodePicture(bytes, route,
                               imaging::decodeAs(4, imaging::Size{shown.width(), shown.height()}), picture);
        return QImage(picture.data(), picture.width(), picture.height(), picture.stride(),
                      QImage::Format_RGB32)
            .copy();
    }
    catch (const std::exception&) {
        return {}; // an unreadable file shows no preview
    }
}

} // namespace

PictureDialog::PictureDialog(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter)
    : QFileDialog(parent, caption, folder, filter)
{
    setObjectName(QStringLiteral("PictureDialog"));
    // The preview pane needs the dialog's own widgets.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setViewMode(QFileDialog::List);
    // Camera files are often named in capitals (IMG_0001.JPG).
    setFilter(this->filter() & ~QDir::CaseSensitive);

    auto* pane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(pane);
    m_picture->setObjectName(QStringLiteral("PreviewPicture"));
    m_picture->setFixedSize(kPreviewSide, kPreviewSide);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_caption = new QLabel(pane);
    m_caption->setObjectName(QStringLiteral("PreviewCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    paneLayout->addWidget(m_picture);
    paneLayout->addWidget(m_caption);
    paneLayout->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);

    resize(920, 560);

    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    // A name typed into the name field shows too, as one chosen in the list
    // does (the list's selection follows the field, its current file not).
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QString path = directory().absoluteFilePath(text);
            if (!text.isEmpty() && QFileInfo(path).isFile())
                showPreview(path);
        });
    connect(this, &QFileDialog::directoryEntered, this, [this] { showPreview({}); });
}

void PictureDialog::showPreview(const QString& path)
{
    m_picture->clear();
    m_caption->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QSize size;
    QImage image = qtPreview(path, size);
    if (image.isNull())
        image = programPreview(path, size);
    if (image.isNull())
        return;
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_caption->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

} // namespace quiltara::app
