#include "ui/typed_save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace quiltara::app {
namespace {

// The folder itself or, when it is gone (a pictures folder never made, a
// folder deleted since), the nearest one above it that exists. Handed a
// missing folder, the dialog would open its parent with the folder's name in
// the name box, and a plain Save would write a file of that name there.
QString existingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder.isEmpty() ? QDir::homePath() : folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

} // namespace

TypedSaveDialog::TypedSaveDialog(QWidget* parent, const TypedSaveRequest& request)
    : QFileDialog(parent, request.caption, existingFolder(request.folder)), m_request(request)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(request.filters);
    if (request.type >= 1 && request.type <= request.filters.size())
        selectNameFilter(request.filters.at(request.type - 1));
    connect(this, &QFileDialog::filterSelected, this, &TypedSaveDialog::onTypeChanged);
}

QString TypedSaveDialog::typedName() const
{
    if (const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        return QFileInfo(edit->text()).fileName();
    return {};
}

TypedSaveChoice TypedSaveDialog::choice() const
{
    const QStringList files = selectedFiles();
    return {files.isEmpty() ? QString() : files.constFirst(),
            static_cast<int>(m_request.filters.indexOf(selectedNameFilter())) + 1};
}

void TypedSaveDialog::onTypeChanged(const QString& filter)
{
    if (!m_request.typeChanged)
        return;
    const int type = static_cast<int>(m_request.filters.indexOf(filter)) + 1;
    if (type >= 1)
        selectFile(m_request.typeChanged(typedName(), type));
}

} // namespace quiltara::app
