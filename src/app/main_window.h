#pragma once

#include "app/main_commands.h"
#include "base/settings_file.h"
#include "document/collage.h"
#include "document/collage_caption.h"
#include "document/new_collage_keys.h"
#include "document/reload_images.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class QActionGroup;
class QLabel;
class QTimer;

namespace quiltara::canvas {
class ScrollBoxCollage;
class Selection;
class TfrmPalette;
} // namespace quiltara::canvas

namespace quiltara::pipeline {
class PipelineHost;
}

namespace quiltara::app {

class ControlBar;
class MainStatusBar;
class ScrollBoxTools;
class WindowPipelineHost;

// What start-up takes from outside the window.
struct StartOptions {
    // Bits per pixel of the display's pixel storage; read from the primary
    // screen when not given (tests give it).
    std::optional<int> displayBitsPerPixel;
    // The command-line arguments after the program name.
    QStringList arguments;
    // Whether the first tick of the start-up timer offers the Welcome
    // dialog. A window driven by something other than a person (a test) has
    // no one to answer it.
    bool welcome = true;
};

// The collage's life cycle as the window starts and closes: the project
// commands hand themselves over once (setCollageLifeCycle). A window
// without one has nothing that can be modified, keeps the Welcome dialog's
// "Create New Collage" and "Open My Collage" disabled and logs and ignores
// a collage named on the command line.
class CollageLifeCycle {
public:
    virtual ~CollageLifeCycle() = default;
    // SaveIfModified: false when the user cancelled (the window then stays
    // open).
    virtual bool saveIfModified() = 0;
    // NewCollage with no file; true on success.
    virtual bool newCollage() = 0;
    // OpenCollageFile; true on success.
    virtual bool openCollageFile(const std::string& path) = 0;
};

// The program's only document window. It owns the open collage and lives
// for the whole run. Its code is split by concern: layout (main_window.cpp),
// the command map (command_map.cpp), tool bars (tool_bars.cpp and
// control_bar.cpp), tool panel (tool_panel.cpp), status bar
// (status_bar.cpp), start-up and the settings read then (start_up.cpp),
// closing and the settings written then (closing.cpp), the Objects menu
// (objects_menu.cpp), the object pop-up rules (photo_menu.cpp), the Help
// menu (help_menu.cpp) and the window's own View and File commands
// (own_commands.cpp).
class TfrmMain : public QMainWindow, public document::CollageObserver {
    Q_OBJECT

public:
    // A window over its own collage (a window made alone, as in tests).
    explicit TfrmMain(StartOptions options = {}, QWidget* parent = nullptr);
    // A window over a collage its owner keeps (the editor).
    TfrmMain(document::Collage& collage, StartOptions options, QWidget* parent = nullptr);
    ~TfrmMain() override;

    document::Collage& collage() { return m_collage; }
    Settings& settings() { return m_settings; }
    MainCommands& commands() { return m_commands; }
    // What the pipeline shows in this window (status panel 7, the progress
    // bar, the hourglass, error boxes).
    pipeline::PipelineHost& pipelineHost();

    canvas::ScrollBoxCollage* scrollBoxCollage() const { return m_scrollBoxCollage; }
    ScrollBoxTools* scrollBoxTools() const { return m_scrollBoxTools; }
    ControlBar* controlBar() const { return m_controlBar; }
    MainStatusBar* statusPanels() const { return m_statusBar; }
    // The start-up timer, later the 200 ms timer of deferred redraws and
    // the minimum window size.
    QTimer* Timer1() const { return m_timer1; }
    // The canvas repaint timer; its period follows the setting Fast
    // Rubberband. The canvas connects it and starts it.
    QTimer* DrawTimer() const { return m_drawTimer; }

    // The palette window, placed by sbPalette and following opened and new
    // collages; the button is disabled until one is set.
    void setPaletteWindow(canvas::TfrmPalette* palette);
    canvas::TfrmPalette* paletteWindow() const { return m_paletteWindow; }
    // The project commands; null until they exist (see CollageLifeCycle).
    void setCollageLifeCycle(CollageLifeCycle* lifeCycle) { m_lifeCycle = lifeCycle; }
    CollageLifeCycle* collageLifeCycle() const { return m_lifeCycle; }
    // The selection the Objects menu entries select through; until one is
    // set the entries are shown disabled.
    void setSelection(canvas::Selection* selection);
    canvas::Selection* selection() const { return m_selection; }

    // Part of the editing state other windows read and set.
    bool TextAttributesCopied = false; // text attributes wait to be pasted
    bool WindowGrown = false;          // the view outgrew its off-screen bitmaps
    bool WelcomeShowing = false;       // the Welcome dialog is open
    bool JustOpened = false;           // a collage file dialog just closed: no drag starts
    std::string MaskDialogFolder;      // start folder of the mask picture dialog
    std::string MaskDialogFileName;    // file name preset in the mask picture dialog
    std::string CollageOpenFolder;     // start folder of the collage open dialog; empty = Collages
    // The choices the first New Collage dialog starts with.
    int NewCollageSizeIndex = 1;       // 4 by 6 inches
    int NewCollageOrientation = 1;     // Landscape
    int NewCollageResolutionIndex = 1; // 150 DPI

    // System metrics cached when the window is laid out, for sizing dialogs.
    struct SystemMetrics {
        int menuHeight = 0;
        int captionHeight = 0;
        int frameWidth = 0;
        int frameHeight = 0;
        int borderWidth = 1;
        int scrollBarHeight = 0;
    };
    const SystemMetrics& systemMetrics() const { return m_metrics; }

    // collage.cfg: in the program folder, or in the user's configuration
    // folder when the program folder cannot be written (ownFilesFolder).
    std::string settingsPath() const;
    // RenderAllMarkedPhotos over this window's collage.
    void renderAllMarkedPhotos();
    // The photo pipeline's part of a zoom change (zoomObjects): every
    // object's screen bitmaps again at collage().Zoom, rotated photos
    // rotated again. The canvas calls it before it repaints.
    void zoomObjects();
    // Repaints the background for the current view size, renders the marked
    // objects and requests a full repaint of the canvas.
    void requestCanvasRepaint();
    // The palette follows the background of a collage read from a file (or
    // restored by the undo history).
    void backgroundRestored(const document::RestoredBackground& background);

    // The caption for a collage file name: program, name, canvas size, zoom.
    void UpdateCaption(const std::string& fileName);
    // The caption as it reads without the modified mark's placeholder.
    QString caption() const;
    // The title's modified mark follows the collage's unsaved changes; the
    // window's timer and every composition call it.
    void showModifiedMark();
    static constexpr QLatin1StringView kModifiedPlaceholder{"[*]"};

    // Objects menu.
    void AddObjectMenuEntry(const QString& caption, int slot);
    void RemoveObjectMenuEntry(int slot);
    void RefreshObjectMenu(int selected);

    // The object pop-up and the Photo and Text menus follow the selected
    // object.
    void UpdatePhotoMenu();
    // The photo tool buttons and the photo menu items that work on a photo.
    void EnablePhotoCommands(bool enabled);

    // Status bar texts, panels 0 ... 7.
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    // Help pages: program folder + "/help/" + page + ".htm".
    void ShowHelp(const QString& page);

    // Handlers of the View, Help and File menus and the tool panel.
    void menuShowAllButtonsClick();
    void menuShowButtonCaptionsClick();
    void menuShowToolPanelClick();
    void sbToolbarClick();
    void sbPaletteClick();
    void Exit1Click();
    void WhatsNew1Click();
    void menuHelpSystemClick();
    void menuVisitWebsiteClick();
    void menuAboutClick();
    void menuSettingsClick();

    // The main tool bar's button size, and both bars' caption state.
    void setMainToolBarButtonSize(int width, int height);
    QSize mainToolBarButtonSize() const;
    QSize photoToolBarButtonSize() const;
    bool toolBarsShowCaptions() const;

    // One tick of Timer1 (the timer calls it; tests may too).
    void Timer1Timer();

    // CollageObserver
    void objectsMenuEnabled() override;
    void objectMenuEntryRemoved(int slot) override;
    void areaToRedraw(const document::Rect32& collageRect) override;
    void fullRepaintRequested() override;
    void objectsRendered() override;
    void wallpaperRefillRequested(bool texture) override;
    void viewportBuffersRequested(int width, int height) override;
    void viewportBuffersReleased() override;
    void wallpaperRequested() override;
    void photoMenuChanged() override;
    void photoCommandsEnabled(bool enabled) override;
    void objectMenusEnabled(bool photo, bool text) override;
    void objectMenuSelected(int slot) override;
    void backgroundColoursChanged(document::Colour colour, document::Colour endColour) override;
    void backgroundPainted() override;
    // CollageObserver: what making, opening and resizing a collage changed
    // (project_display.cpp).
    void captionChanged(const std::string& caption) override;
    void collageCommandsEnabled(document::ZoomEntry zoom, bool objectsMenu) override;
    void objectMenuEntryAdded(int slot, const std::string& caption) override;
    void viewResetRequested() override;
    void displayRequested() override;
    void backgroundRead(const document::RestoredBackground& background) override;
    void backgroundReset() override;
    void collageReloaded() override;
    document::ViewportState viewState() const override;
    void canvasResized() override;
    void openCommandRunning(bool running) override;
    void collageFileAccepted() override;
    void newCollageCreated(const document::NewCollageKeys& keys) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout and command map.
    void buildWindow();
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildCollageMenu();
    void buildPhotoMenu();
    void buildTextMenu();
    void buildViewMenu();
    void buildZoomAndHelpMenus();
    void buildCollagePopup();
    void buildObjectPopup();
    void buildToolBars();
    void buildToolPanel();
    void wireOwnCommands();
    void applyStartStates();

    // Start-up steps.
    void readStartSettings();
    void checkVideoDepth(int bitsPerPixel);
    void initializeLayout();
    void FormCreate();
    void FormShow();
    void showWelcome();
    void toolPanelPictureMissing();

    // Tool bars and the tool panel.
    void setToolBarCaptions(bool captions);
    void sizeToolBarButtons(QToolBar* bar, int width, int height, bool captions);
    void setToolPanelOpen(bool open);
    void toggleToolPanel();

    // Closing.
    void runClosingSteps();
    void collectDesktopLayout();

    QAction* objectMenuEntry(int slot) const;

    TfrmMain(document::Collage* collage, StartOptions options, QWidget* parent);

    StartOptions m_options;
    std::unique_ptr<document::Collage> m_ownCollage;
    document::Collage& m_collage;
    Settings m_settings;
    MainCommands m_commands;
    std::unique_ptr<WindowPipelineHost> m_pipelineHost;
    CollageLifeCycle* m_lifeCycle = nullptr;
    canvas::Selection* m_selection = nullptr;
    SystemMetrics m_metrics;

    ControlBar* m_controlBar = nullptr;
    ScrollBoxTools* m_scrollBoxTools = nullptr;
    canvas::ScrollBoxCollage* m_scrollBoxCollage = nullptr;
    MainStatusBar* m_statusBar = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_drawTimer = nullptr;
    canvas::TfrmPalette* m_paletteWindow = nullptr;

    bool m_firstShowDone = false;
    bool m_welcomeShown = false;
    bool m_forcingMinimumSize = false;
    bool m_closingStepsDone = false;
    bool m_closing = false;
};

} // namespace quiltara::app
