#pragma once

#include <QFileDialog>
#include <QStringList>

#include <functional>
#include <optional>

namespace quiltara::app {

// A save dialog with a list of file types, numbered from 1 in the order of
// the list. When the user picks another type, typeChanged(name, type) gives
// the name to put into the file-name box in place of the one there (name
// without its folder).
struct TypedSaveRequest {
    QString caption;
    QString folder;
    QStringList filters;
    int type = 1; // preselected
    std::function<QString(const QString& name, int type)> typeChanged;
};

struct TypedSaveChoice {
    QString path;
    int type = 1;
};

// The dialog itself (the program's own, not the desktop's, so that the
// type change handler can read and replace the name); it asks no overwrite
// question, the program asks its own.
class TypedSaveDialog final : public QFileDialog {
    Q_OBJECT

public:
    TypedSaveDialog(QWidget* parent, const TypedSaveRequest& request);

    // The name in the file-name box, without its folder.
    QString typedName() const;
    // The file and type chosen; meaningful once the dialog was accepted.
    TypedSaveChoice choice() const;

private:
    void onTypeChanged(const QString& filter);

    TypedSaveRequest m_request;
};

} // namespace quiltara::app
