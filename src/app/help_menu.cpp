// The Help menu, the help pages, the About window and the settings dialog.
#include "app/main_window.h"
#include "app/texts.h"
#include "base/action_log.h"
#include "base/folders.h"
#include "dialogs/app/about_window.h"
#include "dialogs/app/settings_dialog.h"
#include "ui/help_window.h"
#include "ui/prompter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace quiltara::app {

void TfrmMain::ShowHelp(const QString& page)
{
    showHelpPage(page.toStdString());
}

void TfrmMain::WhatsNew1Click()
{
    ShowHelp(QStringLiteral("WhatsNew"));
}

void TfrmMain::menuHelpSystemClick()
{
    // The help's start page.
    ShowHelp(QStringLiteral("index"));
}

void TfrmMain::menuVisitWebsiteClick()
{
    openInBrowser(this, QUrl(QString::fromUtf8(texts::kWebsite)));
}

void TfrmMain::menuAboutClick()
{
    TfrmAbout about(this);
    // This centres the About window on the primary screen's full geometry. For example, a 400 x
    // 300 window on a 1920 x 1080 screen moves to (760, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        about.move(area.width() / 2 - about.width() / 2, area.height() / 2 - about.height() / 2);
    }
    about.Timer1()->stop();
    about.exec();
    // If the About window's picture failed to load, an error box is shown after it closes, and the
    // main window is closed.
    if (!about.pictureLoaded()) {
        prompter().message(this, BoxKind::Error, QString::fromUtf8(texts::kRunFromInstallationDirectory));
        close();
    }
}

void TfrmMain::menuSettingsClick()
{
    const auto saved =
        TfrmSettings::edit(this, m_settings.misc, [this] { ShowHelp(QStringLiteral("Settings")); });
    // No value means the dialog was cancelled, and the settings stay as they were. Otherwise they
    // are written to the settings file, then kept in memory, and the repaint timer takes the
    // period for the new rubber-band choice.
    if (!saved)
        return;
    WriteMiscSettings(settingsPath(), *saved);
    m_settings.misc = *saved;
    DrawTimer()->setInterval(repaintPeriodAfterSave(saved->fastRubberband));
}

} // namespace quiltara::app
