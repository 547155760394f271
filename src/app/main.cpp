// The program: one editor for the whole run.
#include "app/editor.h"
#include "base/folders.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace {

// An exception that escapes a handler is shown in the standard box and the
// program goes on, as it always has.
class QuiltaraApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        }
        catch (const std::exception& e) {
            QMessageBox::critical(nullptr, applicationName(), QString::fromUtf8(e.what()));
        }
        catch (...) {
            QMessageBox::critical(nullptr, applicationName(), QStringLiteral("Unknown error"));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QuiltaraApplication application(argc, argv);
    using namespace quiltara::app;
    setProgramFolder(executableFolder());

    StartOptions options;
    options.arguments = QApplication::arguments().mid(1);
    Editor editor(std::move(options));
    editor.show();
    return QApplication::exec();
}
