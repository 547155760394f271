#include "ui/picture_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

namespace quiltara::app {
namespace {

constexpr int kPreviewSide = 220;
// Larger pictures are not previewed: reading them would take the dialog's
// time and memory.
constexpr qint64 kMaxPreviewPixels = 100'000'000;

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
    connect(this, &QFileDialog::directoryEntered, this, [this] { showPreview({}); });
    // A dialog that opens on a file (the photo's mask, say) shows it at once.
    const QStringList opened = selectedFiles();
    if (!opened.isEmpty())
        showPreview(opened.first());
}

void PictureDialog::showPreview(const QString& path)
{
    m_picture->clear();
    m_caption->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > kMaxPreviewPixels)
        return;
    QSize shown = size.scaled(kPreviewSide - 4, kPreviewSide - 4, Qt::KeepAspectRatio);
    if (size.width() <= shown.width() && size.height() <= shown.height())
        shown = size; // small pictures are not enlarged
    reader.setScaledSize(shown.expandedTo({1, 1}));
    const QImage image = reader.read();
    if (image.isNull())
        return;
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_caption->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

} // namespace quiltara::app
