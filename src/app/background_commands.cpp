/*
 * Wires the two texture commands of BackgroundCommands and keeps the palette window it creates.
 * Both commands end the same way. The texture path goes into the collage's fixed-size
 * BgTextureFile first, so a path that does not fit throws before any other field changes. Then
 * CurrentTexture, stretch, centring and kind are set, and afterBackgroundChange paints the
 * background, renders the on-screen objects again and asks for a full repaint. Each command runs
 * inside runCommand with its own error caption. Clipboard textures are named from m_textureNumber,
 * which is random unless a test has replaced it.
 */
#include "app/background_commands.h"

#include "app/command_gate.h"
#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/texts.h"
#include "base/folders.h"
#include "canvas/collage_view.h"
#include "canvas/texts.h"
#include "document/document_error.h"
#include "document/text_field.h"
#include "imaging/imaging_error.h"
#include "imaging/picture_encoder.h"
#include "imaging/pixel_format.h"
#include "pipeline/render_pass.h"
#include "ui/command_boundary.h"
#include "ui/prompter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <random>

namespace quiltara::app {

namespace {

// A pseudo-random number from 0 to 9999998, the generator seeded from the
// clock once per run.
std::uint32_t randomTextureNumber()
{
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Both ends are inclusive, so names run from TEXTURE0.bmp to TEXTURE9999998.bmp, at most 18
    // characters.
    return std::uniform_int_distribution<std::uint32_t>(0, 9999998)(generator);
}

void storeTexturePath(document::Collage& collage, const std::string& path)
{
    // storeTerminatedText reports a refusal by returning false. Turning it into a DocumentError
    // lets runCommand show the too-long-path text.
    if (!document::storeTerminatedText(collage.BgTextureFile, path))
        throw document::DocumentError(canvas::texts::kTexturePathTooLong);
}

} // namespace

std::string clipboardTextureName(std::uint32_t number)
{
    return "TEXTURE" + std::to_string(number) + ".bmp";
}

BackgroundCommands::BackgroundCommands(TfrmMain& window, pipeline::PipelineHost& host)
    : QObject(&window), m_window(window), m_host(host)
{
    canvas::LoadTextureList();
    canvas::LoadTextureThemeList();
    canvas::LoadTextTextureLIst();

    // The palette is given the collage, the view's request set and render window, the pipeline
    // host and the palette settings. It is a child of the window, yet this object's destructor
    // deletes it.
    m_palette = new canvas::TfrmPalette(window.collage(), window.scrollBoxCollage()->requests(),
                                        window.scrollBoxCollage()->renderer().window(), m_host,
                                        window.settings().palette, &window);
    m_window.setPaletteWindow(m_palette);

    MainCommands& c = m_window.commands();
    wireCommand(c.menuAddBackgroundTexture, this, [this] { menuAddBackgroundTextureClick(); });
    wireCommand(c.menuPasteClipboardGraphicAsTexture, this,
                [this] { menuPasteClipboardGraphicAsTextureClick(); });
    // The default number source. setTextureNumberSource may replace it, and
    // AddTextureFromClipboard calls whatever is set once per paste.
    m_textureNumber = randomTextureNumber;
}

BackgroundCommands::~BackgroundCommands()
{
    // The palette's hooks call this object: it goes with it.
    m_window.setPaletteWindow(nullptr);
    delete m_palette;
}

void BackgroundCommands::afterBackgroundChange()
{
    document::Collage& collage = m_window.collage();
    m_window.scrollBoxCollage()->paintBackground();
    // Without live objects there is nothing to mark or render, but the background is still painted
    // and the repaint still requested.
    if (canvas::hasLiveObjects(collage)) {
        document::MarkToRefreshAllOnScreenObjects(collage,
                                                  m_window.scrollBoxCollage()->renderer().viewport());
        pipeline::RenderAllMarkedPhotos(collage, m_host);
    }
    document::requestFullRepaint(m_window.scrollBoxCollage()->requests());
    m_window.requestCanvasRepaint();
}

void BackgroundCommands::menuAddBackgroundTextureClick()
{
    const QString chosen = prompter().pictureFileName(
        &m_window, QString::fromUtf8(canvas::texts::kTextureDialogCaption),
        QString::fromStdString(programPath("Textures")), QString::fromUtf8(canvas::texts::kTextureFilter));
    // An empty name means the dialog was cancelled: no command runs and the collage keeps its
    // background.
    if (chosen.isEmpty())
        return;
    runCommand(&m_window, "menuAddBackgroundTextureClick",
               QString::fromUtf8(canvas::texts::kErrorApplyingTexture), [&] {
                   document::Collage& collage = m_window.collage();
                   const std::string path = chosen.toStdString();
                   LogAction("menuAddBackgroundTextureClick", path);
                   // Stored before any other field changes, so a path refused here leaves the
                   // whole background as it was.
                   storeTexturePath(collage, path);
                   collage.Background.CurrentTexture = path;
                   m_palette->selectTexture(path);
                   collage.BgStretch = 0;
                   collage.BgCenter = 0;
                   collage.Background.BackgroundKind = 1;
                   m_window.scrollBoxCollage()->requests().TexturePending = true;
                   afterBackgroundChange();
                   document::markModified(collage);
               });
}

void BackgroundCommands::menuPasteClipboardGraphicAsTextureClick()
{
    const QImage picture = QGuiApplication::clipboard()->image();
    // With no picture on the clipboard the user is told so, and nothing is written or changed.
    if (picture.isNull()) {
        prompter().message(&m_window, BoxKind::Information,
                           QString::fromUtf8(canvas::texts::kClipboardEmpty));
        return;
    }
    AddTextureFromClipboard(picture);
}

void BackgroundCommands::AddTextureFromClipboard(const QImage& picture)
{
    runCommand(
        &m_window, "AddTextureFromClipboard", QString::fromUtf8(canvas::texts::kAddTextureFailed), [&] {
            document::Collage& collage = m_window.collage();
            LogAction("AddTextureFromClipboard");
            const std::string name = clipboardTextureName(m_textureNumber());
            const std::string collageName = document::textOf(collage.CollageName);
            // An unnamed collage has no data folder of its own. For example, a collage named Trip
            // gives DataFolder()/Trip, and an unnamed one gives an empty string, so dataPath falls
            // back to DataFolder() itself.
            const std::string dataFolder =
                collageName.empty() ? std::string() : joinPath(DataFolder(), collageName);
            const std::string dataPath = joinPath(dataFolder.empty() ? DataFolder() : dataFolder, name);
            // The file goes into the collage's data folder only when that folder already exists.
            // Otherwise it is written under TempDataFolder() with the same name, while dataPath
            // still names the data-folder place.
            const std::string target = !dataFolder.empty() && FolderExistsQuiet(dataFolder)
                                           ? dataPath
                                           : joinPath(TempDataFolder(), name);

            // Checked before the file is written, so a path that could not be stored leaves no
            // texture file behind. The >= keeps one byte for the terminator.
            if (dataPath.size() >= sizeof collage.BgTextureFile)
                throw document::DocumentError(canvas::texts::kTexturePathTooLong);

            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            // A picture whose byte count comes back as zero is refused as too large rather than
            // allocated.
            if (imaging::bitmapBytes(rgb.width(), rgb.height(), 4) == 0)
                throw imaging::ImagingError("the clipboard picture is too large");
            // A view over the converted image's rows that is only read from. bytesPerLine is
            // passed as the stride because rows may be longer than width times 4.
            const imaging::PixelView source{const_cast<std::uint8_t*>(rgb.constBits()), rgb.width(),
                                            rgb.height(), 4, static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
            imaging::Bitmap bitmap(rgb.width(), rgb.height(), imaging::workingBytesPerPixel());
            imaging::copyPixels(source, bitmap.view());
            imaging::saveGraphicFile(target, bitmap.view(), imaging::GraphicFormat::Bmp, 85);

            // The collage names the data-folder copy; painting finds the
            // temporary one by its name.
            storeTexturePath(collage, dataPath);
            collage.Background.CurrentTexture = dataPath;
            collage.BgStretch = 0;
            collage.BgCenter = 0;
            collage.Background.BackgroundKind = 1;
            afterBackgroundChange();
        });
}

} // namespace quiltara::app
