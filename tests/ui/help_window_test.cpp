/*
 * Checks the help window and the fallback to an outside browser, with the program folder pointed
 * at a scratch folder and every message box caught by a recording prompter. The fixture writes two
 * pages under help/, an index that links to the second page and to a web address. One test opens a
 * page, follows a link and goes Back. One shows that a page that is not there is reported inside
 * the window. The last runs with no reachable browser and checks the single message that names the
 * address.
 */
#include "base/folders.h"
#include "ui/help_window.h"
#include "ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace quiltara::app {
namespace {

// Keeps the text of each message the code under test raises, so a test can check both what the
// user would be told and how many times.
class RecordingPrompter : public Prompter {
public:
    std::vector<QString> messages;
    void message(QWidget*, BoxKind, const QString& text, const QString&) override
    {
        messages.push_back(text);
    }
};

// Because this is an ASSERT inside a void helper, a failed open leaves only this helper; the
// calling test goes on, already marked failed.
void writePage(const QString& path, const QByteArray& html)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
}

class HelpWindowTest : public ::testing::Test {
protected:
    // The pages sit at help/<name>.htm under the program folder, the same path the tests later
    // expect in the browser's source.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("help"));
        writePage(
            m_folder.path() + "/help/index.htm",
            "<h1>Contents</h1><a href=\"Masks.htm\">Masks</a> <a href=\"https://example.org/\">web</a>");
        writePage(m_folder.path() + "/help/Masks.htm", "<h1>Masks</h1>");
        setProgramFolder(m_folder.path().toStdString());
        setPrompter(&m_prompter);
    }

    // Deleting the one window lets the next test start without one, and clearing the prompter
    // keeps later code from reaching m_prompter after the fixture is gone.
    void TearDown() override
    {
        if (HelpWindow* window = HelpWindow::existing())
            delete window;
        setPrompter(nullptr);
    }

    QTemporaryDir m_folder;
    RecordingPrompter m_prompter;
};

TEST_F(HelpWindowTest, PagesAndTheirLinksAreShownInTheProgramsOwnWindow)
{
    showHelpPage("index");
    HelpWindow* window = HelpWindow::existing();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    QTextBrowser* browser = window->browser();
    EXPECT_TRUE(browser->source().toLocalFile().endsWith("/help/index.htm"));
    EXPECT_TRUE(browser->toPlainText().contains("Contents"));

    // A link between pages stays in the window, and Back returns.
    emit browser->anchorClicked(QUrl(QStringLiteral("Masks.htm")));
    EXPECT_TRUE(browser->source().toLocalFile().endsWith("/help/Masks.htm"));
    browser->backward();
    EXPECT_TRUE(browser->source().toLocalFile().endsWith("/help/index.htm"));

    // The same window serves the next page.
    showHelpPage("Masks");
    EXPECT_EQ(HelpWindow::existing(), window);
    EXPECT_TRUE(m_prompter.messages.empty());
}

TEST_F(HelpWindowTest, AMissingPageIsSaidInTheWindow)
{
    showHelpPage("Nowhere");
    const QString shown = HelpWindow::existing()->browser()->toPlainText();
    // The text begins with kHelpPageMissing and ends with the path that was looked up,
    // help/Nowhere.htm.
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(kHelpPageMissing))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/help/Nowhere.htm")) << shown.toStdString();
}

TEST_F(HelpWindowTest, WithoutABrowserTheUserIsTold)
{
    // No browser can be started here (no desktop, no program on PATH).
    const QByteArray path = qgetenv("PATH");
    // PATH now holds only the scratch folder, so no browser program can be found. The old PATH
    // comes back before the assertions, because a failing ASSERT returns early and would otherwise
    // leave PATH changed.
    qputenv("PATH", m_folder.path().toUtf8());
    qunsetenv("BROWSER");
    const bool opened = openInBrowser(nullptr, QUrl(QStringLiteral("https://example.org/")));
    qputenv("PATH", path);
    ASSERT_FALSE(opened);
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0], QString::fromUtf8(kNoBrowser) + "https://example.org/");
}

} // namespace
} // namespace quiltara::app
