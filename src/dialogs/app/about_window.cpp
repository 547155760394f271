/*
 * Shows a borderless About and splash dialog. The constructor builds the picture label, a hidden
 * name label, a version label and a single-shot timer that accepts the dialog after kCloseAfterMs.
 * The picture is read again on each show, and the window is fixed to its size. If the picture
 * cannot be read, the timer stops and the dialog rejects itself. Any mouse press stops the timer
 * and accepts.
 */
#include "dialogs/app/about_window.h"

#include "base/folders.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

namespace quiltara::app {

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // With WA_DeleteOnClose off, closing the dialog does not destroy it, so the same window can be
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(kCreatedWidth, kCreatedHeight);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, kCreatedWidth, kCreatedHeight);

    m_appName = new QLabel(QStringLiteral("Quiltara"), this);
    m_appName->setObjectName(QStringLiteral("lblAppName"));
    m_appName->hide();

    m_version = new QLabel(QString::fromUtf8(kVersionText), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(9);
    m_version->setFont(font);
    m_version->setStyleSheet(QStringLiteral("color: #2b3a55; background: transparent;"));
    m_version->adjustSize();
    // The label is centred on the created width of 610. A label 300 pixels wide is placed at x =
    // (610 - 300) / 2 = 155, y = 440.
    m_version->move((width() - m_version->width()) / 2, kVersionTop);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kCloseAfterMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        accept();
    });
    m_timer->start();
}

void TfrmAbout::loadPicture()
{
    // Read as a BMP whatever its extension; the picture is shown as it is
    // stored, so its pixel format does not matter here.
    const QImage picture(QString::fromStdString(programPath(kSplashPicture)), "BMP");
    m_pictureLoaded = !picture.isNull();
    if (!m_pictureLoaded)
        return;
    // The fixed size follows the picture, so the created 610 x 500 applies only until a picture
    // loads.
    setFixedSize(picture.size());
    m_picture->setGeometry(0, 0, picture.width(), picture.height());
    m_picture->setPixmap(QPixmap::fromImage(picture));
    // Lowering the picture keeps the labels drawn above it.
    m_picture->lower();
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadPicture();
    if (!m_pictureLoaded) {
        m_timer->stop();
        // The reject is queued with a zero delay rather than called inside showEvent. The dialog
        // finishes showing and closes on the next turn of the event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TfrmAbout::mousePressEvent(QMouseEvent* event)
{
    // A click on the picture or a label reaches the window: it closes.
    m_timer->stop();
    event->accept();
    accept();
}

} // namespace quiltara::app
