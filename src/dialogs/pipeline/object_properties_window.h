#pragma once

#include "document/records.h"

#include <QDialog>

class QPlainTextEdit;

namespace quiltara::pipeline {

// The "Object Properties" window: a read-only memo listing one object's
// settings, line by line.
class ObjectPropertiesWindow final : public QDialog {
    Q_OBJECT

public:
    // Builds the window for the object, shows it modally and frees it.
    static void showFor(QWidget* parent, const document::SCREENOBJECT& object);

    ObjectPropertiesWindow(QWidget* parent, const document::SCREENOBJECT& object);

    QPlainTextEdit* memo() const { return m_memo; }

protected:
    // Centred once its size is known.
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace quiltara::pipeline
