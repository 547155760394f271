/*
 * Walks a collage file before it is opened: first the header, then NumSlots object records laid
 * end to end after it, then stamp records filling the rest of the file. A Checker holds the file,
 * the repair flag and the CheckResult it fills. Each check that finds a fixable value patches a
 * local copy of its record and passes it to writeBack, which marks the result as mending and
 * writes the copy only when repair is on. A fatal problem goes through refuse, which sets opens to
 * false and stops the walk. validateCollageFile runs the check twice: once without repair to learn
 * whether anything would change, then again with repair after a .bak copy is made.
 */
#include "document/project_check.h"

#include "base/action_log.h"
#include "base/folders.h"
#include "document/atomic_file.h"
#include "document/project_error.h"
#include "document/record_limits.h"
#include "document/records.h"
#include "document/text_field.h"
#include "document/texts.h"

#include <cstring>
#include <exception>

namespace quiltara::document {
namespace {

using app::FileExistsQuiet;
using app::fileNamePart;
using app::joinPath;
using app::LogAction;

// Views a record's own storage as raw bytes so it can be read from or written to the file
// directly; the span is exactly sizeof the record, so whole structs line up with their on-disk
// layout.
template <typename Record>
std::span<std::uint8_t> bytesOf(Record& record)
{
    return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

// A stored path the check looks at: longer than one character and no file of
// that name.
template <std::size_t N>
bool namesMissingFile(const char (&field)[N])
{
    const std::string path = textOf(field);
    // A path of zero or one character counts as empty, so an all-zero field or a one-byte leftover
    // is never reported as missing.
    return path.size() > 1 && !FileExistsQuiet(path);
}

// Holds the state the checks share: the header read first, and the collage name and project folder
// derived from it, which the object checks use to look for copies of lost photos.
class Checker {
public:
    Checker(RecordFile& file, bool repair, CheckResult& result)
        : m_file(file), m_repair(repair), m_result(result)
    {}

    // The header must pass before its NumSlots is trusted. Record i is read at
    // sizeof(CollageHeader) + i × sizeof(SCREENOBJECT), so slot 2 starts two records past the
    // header. Stamps begin where the last object record ends. A false from any record stops the
    // walk, and later records and stamps go unchecked.
    void run()
    {
        if (!checkHeader())
            return;
        std::uint64_t position = sizeof(CollageHeader);
        for (int i = 0; i < m_header.NumSlots; ++i, position += sizeof(SCREENOBJECT))
            if (!checkRecord(i, position))
                return;
        checkStamps(position);
    }

private:
    // Records a problem in both the action log and the result, without refusing the file.
    void problem(std::string_view logName, const std::string& text)
    {
        LogAction(logName, text);
        m_result.problems.push_back(text);
    }

    // Returns false so that a check can end with return refuse(...). message becomes the refusal
    // text shown to the person, and why is added to the problem list.
    bool refuse(const char* message, const std::string& why)
    {
        m_result.problems.push_back(why);
        m_result.opens = false;
        m_result.refusal = message;
        return false;
    }

    // mends is set even when repair is off, which is how the first pass in validateCollageFile
    // learns that a repair would change something. Without repair nothing is written and the walk
    // goes on. With repair, a failed write refuses the file with an empty refusal text.
    bool writeBack(std::uint64_t offset, std::span<const std::uint8_t> bytes)
    {
        m_result.mends = true;
        if (!m_repair || m_file.writeAt(offset, bytes))
            return true;
        return refuse("", "the repair could not be written into the file");
    }

    bool checkHeader()
    {
        // A read shorter than the header means the file ends inside it; the refusal gives the
        // file's actual size.
        if (m_file.readAt(0, bytesOf(m_header)) < sizeof m_header)
            return refuse(texts::kHeaderCorrupt, "the header is cut short (" + std::to_string(m_file.size()) +
                                                     " bytes, a header has " +
                                                     std::to_string(sizeof(CollageHeader)) + ")");
        if (m_header.NumSlots < 0 || m_header.NumSlots > kMaxObjects)
            return refuse(texts::kRecordShortCheck,
                          "NumSlots " + std::to_string(m_header.NumSlots) + " is outside 0 ... 200");
        if (!canvasSideInRange(m_header.CanvasWidth) || !canvasSideInRange(m_header.CanvasHeight))
            return refuse(texts::kHeaderCorrupt, "the canvas size " + std::to_string(m_header.CanvasWidth) +
                                                     " x " + std::to_string(m_header.CanvasHeight) +
                                                     " is outside 1 ... 50000");
        m_name = textOf(m_header.CollageName);
        if (!isPlainFolderName(m_name))
            return refuse(texts::kHeaderCorrupt,
                          "CollageName \"" + m_name + "\" is not one plain folder name");

        LogAction("ValidateCollage", m_name);
        // The project folder must already exist; the photo check below looks for copies of lost
        // photos in it.
        m_projectFolder = joinPath(app::DataFolder(), m_name);
        if (!app::FolderExistsQuiet(m_projectFolder))
            return refuse(texts::kProjectFolderMissing,
                          "the project folder " + m_projectFolder + " does not exist");

        bool dirty = false;
        // A zoom that soundZoom would change is reset to 1.0 in the local header copy. dirty
        // gathers this change and the texture fix, so the header is written back at most once.
        if (soundZoom(m_header.Zoom) != m_header.Zoom) {
            problem("validateCollageFile", "Zoom " + std::to_string(m_header.Zoom) + " is read as 1.0");
            m_header.Zoom = 1.0f;
            dirty = true;
        }
        dirty |= checkTexture();
        return !dirty || writeBack(0, bytesOf(m_header));
    }

    // A texture from another installation: the file of the same name in the
    // program's TEXTURES folder, else in TEXTURES/Themes, else the TEXTURES
    // path all the same. A path that does not fit the field is not stored:
    // the texture counts as missing.
    bool checkTexture()
    {
        // Returns whether the header copy changed; an empty texture field, or one naming an
        // existing file, needs nothing.
        if (!namesMissingFile(m_header.BgTextureFile))
            return false;
        const std::string old = textOf(m_header.BgTextureFile);
        const std::string name = fileNamePart(old);
        const std::string inTextures = joinPath(app::programPath("TEXTURES"), name);
        const std::string inThemes = joinPath(app::programPath("TEXTURES/Themes"), name);
        // Prefers an existing file in TEXTURES, then one in TEXTURES/Themes; when neither exists,
        // the TEXTURES path is still chosen.
        const std::string replacement =
            FileExistsQuiet(inTextures) ? inTextures : (FileExistsQuiet(inThemes) ? inThemes : inTextures);
        // When the stored path already equals that candidate, nothing is changed, so a second run
        // does not rewrite the header again.
        if (replacement == old)
            return false;
        // An empty file-name part, or a path storeTerminatedText cannot fit, clears the whole
        // field so no texture remains.
        if (name.empty() || !storeTerminatedText(m_header.BgTextureFile, replacement)) {
            std::memset(m_header.BgTextureFile, 0, sizeof m_header.BgTextureFile);
            problem("validateCollageFile", "Background Texture is Missing! " + old);
        } else {
            problem("validateCollageFile", "Background Texture " + old + " is now " + replacement);
        }
        return true;
    }

    // Works on a local copy of one object record and writes it back at the same offset only if
    // something changed. A short read refuses the file.
    bool checkRecord(int slot, std::uint64_t position)
    {
        SCREENOBJECT record;
        if (m_file.readAt(position, bytesOf(record)) < sizeof record)
            return refuse(texts::kRecordShortCheck,
                          "the record of slot " + std::to_string(slot) + " is cut short");

        bool dirty = false;
        if (namesMissingFile(record.FileName)) {
            const std::string fileName = textOf(record.FileName);
            LogAction("validateCollageFile", "NOT FOUND .. will try data directory : " + fileName);
            // A photo missing at its stored path is looked for under its bare file name in the
            // project folder. Only when that copy is also absent is the slot freed: both name
            // fields are cleared, InUse becomes 0 and Missing 1, and the pair of paths is kept in
            // missingPhotos.
            const std::string copy = joinPath(m_projectFolder, fileNamePart(fileName));
            if (!FileExistsQuiet(copy)) {
                problem("validateCollageFile", "Collage Photo is Missing! " + copy);
                m_result.missingPhotos.push_back({copy, fileName});
                std::memset(record.FileName, 0, sizeof record.FileName);
                std::memset(record.MaskFileName, 0, sizeof record.MaskFileName);
                record.InUse = 0;
                record.Missing = 1;
                dirty = true;
            }
        }
        if (namesMissingFile(record.MaskFileName)) {
            // A mask is looked for only in the program's MASKS folder. When it is absent there,
            // only the mask field is cleared and the object stays live.
            const std::string inMasks =
                joinPath(app::programPath("MASKS"), fileNamePart(textOf(record.MaskFileName)));
            if (!FileExistsQuiet(inMasks)) {
                problem("validateCollageFile", "Collage Mask is Missing! " + inMasks);
                std::memset(record.MaskFileName, 0, sizeof record.MaskFileName);
                dirty = true;
            }
        }
        // This runs after the photo check, so an object freed there is not reported again. A live
        // object that isSoundLiveObject rejects is freed the same way.
        if (record.InUse && !isSoundLiveObject(record)) {
            problem("validateCollageFile", "the object in slot " + std::to_string(slot) + " (" +
                                               std::to_string(record.Width) + " x " +
                                               std::to_string(record.Height) + ") can not be shown");
            record.InUse = 0;
            record.Missing = 1;
            dirty = true;
        }
        // clampedMaskPointCount gives the count that will be used; a stored count that differs is
        // reported with both values and replaced.
        const int points = clampedMaskPointCount(record.CustomMaskPointCount);
        if (points != record.CustomMaskPointCount) {
            problem("validateCollageFile",
                    "CustomMaskPointCount " + std::to_string(record.CustomMaskPointCount) + " in slot " +
                        std::to_string(slot) + " is read as " + std::to_string(points));
            record.CustomMaskPointCount = points;
            dirty = true;
        }
        return !dirty || writeBack(position, bytesOf(record));
    }

    // The header holds no stamp count: every whole StampRecord from position to the end of the
    // file counts, up to kMaxStamps. A stamp whose file is absent at its path and in STAMPS has
    // only StampFile cleared. A short read or a failed write-back ends the scan without a further
    // message.
    void checkStamps(std::uint64_t position)
    {
        const std::uint64_t size = m_file.size();
        std::size_t count = 0;
        for (; position + sizeof(StampRecord) <= size && count < kMaxStamps;
             position += sizeof(StampRecord), ++count) {
            StampRecord stamp;
            if (m_file.readAt(position, bytesOf(stamp)) < sizeof stamp)
                return;
            if (!namesMissingFile(stamp.StampFile))
                continue;
            const std::string inStamps =
                joinPath(app::programPath("STAMPS"), fileNamePart(textOf(stamp.StampFile)));
            if (FileExistsQuiet(inStamps))
                continue;
            problem("validateCollageFile", "Rubber Stamp is Missing!" + inStamps);
            std::memset(stamp.StampFile, 0, sizeof stamp.StampFile);
            if (!writeBack(position, bytesOf(stamp)))
                return;
        }
        // After the loop, room for one more whole record means the kMaxStamps limit stopped it.
        // Otherwise any bytes left are a fragment smaller than a record. Both cases are reported
        // but not mended.
        if (position + sizeof(StampRecord) <= size)
            m_result.problems.push_back("the stamp records beyond " + std::to_string(kMaxStamps) +
                                        " are ignored");
        else if (position < size)
            m_result.problems.push_back("the last " + std::to_string(size - position) +
                                        " bytes are not a whole stamp record and are ignored");
    }

    RecordFile& m_file;
    bool m_repair;
    CheckResult& m_result;
    // Filled by checkHeader and then patched in place; this is the copy written back at offset 0.
    CollageHeader m_header{};
    std::string m_name;
    // DataFolder joined with CollageName; the folder searched for copies of lost photos.
    std::string m_projectFolder;
};

} // namespace

// Any exception during the check is logged, and the file may then open with no refusal text, even
// if refuse had already run. The problems found so far stay in the result.
CheckResult checkCollageFile(RecordFile& file, bool repair)
{
    CheckResult result;
    result.checked = true;
    try {
        Checker(file, repair, result).run();
    }
    catch (const std::exception& e) {
        app::LogError(e, texts::kValidateError);
        result.opens = true;
        result.refusal.clear();
    }
    return result;
}

// A file opened for writing is first checked with repair off. Only when it would open and
// something would be mended is a .bak copy made and the check run again with repair on, so a file
// needing no change is never copied. If the copy fails, the dry-run result is returned and the
// file is left as it was.
CheckResult validateCollageFile(const std::string& path, bool repair)
{
    LogAction("validateCollageFile", path);
    using Access = DiskRecordFile::Access;
    DiskRecordFile file(path, repair ? Access::ReadWrite : Access::ReadOnly);
    if (file.isOpen()) {
        // First only find what a repair would change.
        CheckResult found = checkCollageFile(file, false);
        if (!repair || !found.opens || !found.mends)
            return found;
        const std::string kept = path + ".bak";
        try {
            copyFileOver(path, kept);
        }
        catch (const SaveError& e) {
            app::LogError(e, "validateCollageFile");
            found.problems.push_back("the file could not be kept as " + kept +
                                     " before its repair: it is opened unrepaired");
            return found;
        }
        LogAction("validateCollageFile", "kept as it was: " + kept);
        CheckResult repaired = checkCollageFile(file, true);
        repaired.keptAs = kept;
        return repaired;
    }

    CheckResult result;
    // The first open failed, so a second read-only open tells the cases apart. An unreadable path
    // is refused; a file that reads but cannot be written passes with checked still false.
    if (!DiskRecordFile(path, Access::ReadOnly).isOpen()) {
        result.opens = false;
        result.refusal = texts::kFileUnreadable;
        result.problems.push_back(path + " is not a readable file");
    } else {
        result.problems.push_back("the file can not be written: it is opened without a check");
    }
    return result;
}

} // namespace quiltara::document
