#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

class QTextBrowser;
class QUrl;

namespace quiltara::app {

// Text shown when no browser takes a web address; the address follows.
inline constexpr const char* kNoBrowser = "No web browser could be started to open\n";
// Text shown in the help window for a page that is not beside the program;
// the page's file follows.
inline constexpr const char* kHelpPageMissing = "This help page is missing: ";

// The help pages are the program's own HTML files beside it (help/), shown
// in a window of the program, so help works without a browser. Links
// between the pages stay in the window; web addresses go to the desktop's
// browser.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // The one help window, made on first use.
    static HelpWindow& instance();
    // The window if it is open, else null.
    static HelpWindow* existing();

    // Shows program folder + "/help/" + page + ".htm" and brings the window
    // up.
    void showPage(std::string_view page);
    QTextBrowser* browser() const { return m_browser; }

private:
    HelpWindow();
    void linkClicked(const QUrl& url);

    QTextBrowser* m_browser = nullptr;
};

// ShowHelp: the page in the help window.
void showHelpPage(std::string_view page);

// Opens a web address in the desktop's browser; when none can be started,
// says so in a box (through the prompter) and returns false.
bool openInBrowser(QWidget* parent, const QUrl& url);

} // namespace quiltara::app
