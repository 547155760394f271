/*
 * Implements the single top-level help window, which shows the program's HTML help pages in a text
 * browser. A guarded pointer holds the one instance. The window deletes itself when closed, so the
 * next request builds a new one. The window handles link clicks itself instead of leaving them to
 * the browser: web addresses go to the desktop browser, and other links are resolved against the
 * current page. A page whose file is missing is reported in the window as plain text.
 */
#include "ui/help_window.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "ui/prompter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

namespace quiltara::app {
namespace {

// QPointer clears itself when the window is deleted, whether on close or at quit, which is how
// instance and existing notice that it has gone.
QPointer<HelpWindow> g_helpWindow;

constexpr int kWidth = 760;
constexpr int kHeight = 620;

bool isWebAddress(const QUrl& url)
{
    // A relative link or a file URL counts as a help page; anything absolute that is not a local
    // file, such as an http address, goes to the browser.
    return !url.isLocalFile() && !url.isRelative();
}

} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quiltara Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kWidth, kHeight);

    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("btnBack"));
    auto* forward = new QPushButton(QStringLiteral("Forward"), this);
    forward->setObjectName(QStringLiteral("btnForward"));
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("btnContents"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here: pages of the help in the window, the web in
    // the browser.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { showPage("index"); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // These stay disabled until the browser reports history to go back or forward to.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {back, forward, contents})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(m_browser, 1);

    // Gone with the program; a closed window is made anew when asked for.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

HelpWindow& HelpWindow::instance()
{
    // The window is made without a parent, so it is a window of its own and is deleted only by
    // closing it or at quit.
    if (!g_helpWindow)
        g_helpWindow = new HelpWindow;
    return *g_helpWindow;
}

HelpWindow* HelpWindow::existing()
{
    return g_helpWindow.data();
}

void HelpWindow::showPage(std::string_view page)
{
    const QString file = QString::fromStdString(helpPagePath(page));
    LogAction("ShowHelp", file.toStdString());
    // A missing file is reported in place of the page, with its path, instead of leaving an empty
    // view.
    if (QFileInfo(file).isFile())
        m_browser->setSource(QUrl::fromLocalFile(file));
    else
        m_browser->setPlainText(QString::fromUtf8(kHelpPageMissing) + file);
    // raise and activateWindow also bring an already open window to the front, not only a hidden
    // one.
    show();
    raise();
    activateWindow();
}

void HelpWindow::linkClicked(const QUrl& url)
{
    if (isWebAddress(url)) {
        openInBrowser(this, url);
        return;
    }
    // Resolving against the current source makes a link such as "other.htm" relative to the page
    // being shown, not to the working folder.
    const QUrl target = m_browser->source().resolved(url);
    if (QFileInfo(target.toLocalFile()).isFile())
        m_browser->setSource(target);
    else
        m_browser->setPlainText(QString::fromUtf8(kHelpPageMissing) + target.toLocalFile());
}

void showHelpPage(std::string_view page)
{
    HelpWindow::instance().showPage(page);
}

bool openInBrowser(QWidget* parent, const QUrl& url)
{
    // Only a failed openUrl is logged and reported, with a warning box shown through the prompter.
    if (QDesktopServices::openUrl(url))
        return true;
    LogAction("openInBrowser", "no browser for " + url.toString().toStdString());
    prompter().message(parent, BoxKind::Warning, QString::fromUtf8(kNoBrowser) + url.toString());
    return false;
}

} // namespace quiltara::app
