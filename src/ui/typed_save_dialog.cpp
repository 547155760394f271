/*
 * Sets up a Qt-drawn save dialog from a TypedSaveRequest and preselects the requested 1-based
 * type. When the user switches filter, it asks the request's typeChanged callback for a
 * replacement name and puts that name into the file-name box. choice() reads back the path and the
 * 1-based position of the selected filter.
 */
#include "ui/typed_save_dialog.h"

#include <QFileInfo>
#include <QLineEdit>

namespace quiltara::app {

TypedSaveDialog::TypedSaveDialog(QWidget* parent, const TypedSaveRequest& request)
    : QFileDialog(parent, request.caption, request.folder), m_request(request)
{
    // typedName finds the name box by its Qt object name, which only works when Qt draws the
    // dialog itself.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(request.filters);
    // Types count from 1. A type of 0 or one past the list leaves Qt's default, the first filter.
    if (request.type >= 1 && request.type <= request.filters.size())
        selectNameFilter(request.filters.at(request.type - 1));
    connect(this, &QFileDialog::filterSelected, this, &TypedSaveDialog::onTypeChanged);
}

QString TypedSaveDialog::typedName() const
{
    // QFileInfo keeps only the last part of a typed path, so "shots/a.png" gives "a.png". If the
    // box isn't found, the name is empty.
    if (const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        return QFileInfo(edit->text()).fileName();
    return {};
}

TypedSaveChoice TypedSaveDialog::choice() const
{
    const QStringList files = selectedFiles();
    // indexOf gives -1 for a filter not in the list, so the type becomes 0 then.
    return {files.isEmpty() ? QString() : files.constFirst(),
            static_cast<int>(m_request.filters.indexOf(selectedNameFilter())) + 1};
}

void TypedSaveDialog::onTypeChanged(const QString& filter)
{
    if (!m_request.typeChanged)
        return;
    const int type = static_cast<int>(m_request.filters.indexOf(filter)) + 1;
    // An unknown filter gives type 0 and leaves the typed name alone.
    if (type >= 1)
        selectFile(m_request.typeChanged(typedName(), type));
}

} // namespace quiltara::app
