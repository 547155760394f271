/*
 * Asks the save question, shows the collage, keeps its caption and commands current, writes it to
 * a path, and tells templates and project folders apart. SaveIfModified picks between writing
 * straight to CollagePath through saveTo and going through SaveAsCommand. It leaves m_cancelled
 * set whenever the caller must not go on to replace the collage. saveTo turns a SaveError from
 * SaveCollage into a logged error, a box and a false result, so neither save path has to catch.
 */
#include "document/project_session.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/collage_caption.h"
#include "document/project_error.h"
#include "document/project_writer.h"
#include "document/record_limits.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace quiltara::document {

ProjectSession::ProjectSession(Collage& collage, ProjectPrompter& prompter, PhotoReloader& reloader)
    : m_collage(collage), m_prompter(prompter), m_reloader(reloader)
{}

bool ProjectSession::SaveIfModified()
{
    // Reset first, so a cancel left from an earlier question is never reported for this one.
    m_cancelled = false;
    if (!m_collage.CollageModified)
        return true;
    // A collage never saved is named in the question by its name; when no file of that name
    // exists, the direct check below fails and Save As runs.
    if (m_collagePath.empty())
        m_collagePath = textOf(m_collage.CollageName);

    switch (m_prompter.askYesNoCancel(texts::kSaveQuestionStart + m_collagePath + texts::kSaveQuestionEnd)) {
    case Reply::Cancel:
        m_cancelled = true;
        return false;
    case Reply::No:
        // No drops the changes by clearing the mark and returns false with m_cancelled still
        // false, which is how the caller tells No from Cancel.
        document::clearModified(m_collage);
        return false;
    case Reply::Yes:
        break;
    }
    // A template is never written over, here either: Save As asks for
    // another file. Neither is a project whose photo copies went.
    bool direct = app::FileExistsQuiet(m_collagePath) && !isTemplatePath(m_collagePath);
    // True only when copies are missing; the user's answer is then in m_askedForSaveAs, where No
    // cancels and Yes turns this into Save As.
    if (direct && askSaveAsForMissingCopies()) {
        if (!m_askedForSaveAs) {
            m_cancelled = true;
            return false;
        }
        direct = false;
    }
    const bool written = direct ? saveTo(m_collagePath) : SaveAsCommand();
    if (!written) {
        // The user asked for the changes to be kept: whatever replaces the
        // collage must not go ahead.
        m_cancelled = true;
        return false;
    }
    document::clearModified(m_collage);
    return true;
}

void ProjectSession::DisplayCollage(bool isNew)
{
    app::LogAction("DisplayCollage");
    try {
        m_collage.observer().displayRequested();
        // Only reached when displayRequested did not throw.
        if (isNew)
            m_collage.SelBoxesDirty = 1;
    }
    catch (const std::exception& e) {
        app::LogError(e, "DisplayCollage");
        m_prompter.showError(texts::kDisplayFailure);
        // After a failed display the session forgets the path and the changes, and
        // m_creationFailed records the failure.
        m_collagePath.clear();
        document::clearModified(m_collage);
        m_creationFailed = true;
    }
}

void ProjectSession::UpdateCaption(const std::string& path)
{
    m_collage.observer().captionChanged(collageCaption(path, m_collage));
}

void ProjectSession::enableCollageCommands()
{
    // Commands are enabled with the zoom entry and whether the collage has any slot.
    m_collage.observer().collageCommandsEnabled(zoomEntryOf(m_collage.Zoom), m_collage.NumSlots > 0);
}

bool ProjectSession::saveTo(const std::string& path)
{
    try {
        SaveCollage(m_collage, path);
        return true;
    }
    catch (const SaveError& e) {
        app::LogError(e, "SaveCollage");
        m_prompter.showError(e.what());
        return false;
    }
}

void ProjectSession::saved()
{
    m_prompter.showStatus(texts::kStatusSaved);
    document::clearModified(m_collage);
}

bool isTemplatePath(std::string_view path)
{
    std::string upper(path);
    // The cast to unsigned char keeps toupper defined for bytes above 127; "my_Template.clg"
    // becomes "MY_TEMPLATE.CLG" and matches, and so does any file below a folder such as
    // "Templates".
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("TEMPLATE") != std::string::npos;
}

std::string projectFolderFor(std::string_view name)
{
    // "temp" is refused so no project can take the temporary data folder's name; an empty result
    // never equals a real folder.
    if (!isPlainFolderName(name) || name == "temp")
        return {};
    return app::joinPath(app::DataFolder(), name);
}

} // namespace quiltara::document
