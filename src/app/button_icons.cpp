/*
 * Builds button icons from PNG files in the program folder and adds a grey, mostly transparent
 * copy as the disabled pixmap. buttonIcon calls greyedPicture only when the PNG loads.
 */
#include "app/button_icons.h"

#include "base/folders.h"

#include <QImage>
#include <QPixmap>

#include <string>

namespace quiltara::app {
namespace {

constexpr int kDisabledAlphaPercent = 35;

} // namespace

QImage greyedPicture(const QImage& picture)
{
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = row[x];
            // Lifted towards the light grey of the bars, then faint.
            const int level = 128 + qGray(p) / 2;
            row[x] = qRgba(level, level, level, qAlpha(p) * kDisabledAlphaPercent / 100);
        }
    }
    return grey;
}

QIcon buttonIcon(const char* name)
{
    const QString path =
        QString::fromStdString(programPath(std::string("resources/buttons/") + name + ".png"));
    QIcon icon(path);
    const QImage picture(path);
    if (!picture.isNull())
        icon.addPixmap(QPixmap::fromImage(greyedPicture(picture)), QIcon::Disabled);
    return icon;
}

} // namespace quiltara::app
