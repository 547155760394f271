/*
 * Saves collages with SaveCollage in the ProjectTest workspace, runs the info and check commands
 * on them through the shell, and checks their text, their exit codes and, after a repair, the
 * record bytes left in the file.
 */
#include "../document/project_fixture.h"
#include "cli_run.h"
#include "document/project_writer.h"
#include "document/text_field.h"

#include <cstdio>

namespace quiltara::document {
namespace {

using namespace testing;

using testing_cli::CliRun;
using testing_cli::runCli;

class ProjectCli : public ProjectTest {};

TEST_F(ProjectCli, InfoPrintsEveryRecordAsJson)
{
    Collage collage;
    setUpHeader(collage, "Info");
    collage.Zoom = 0.76f;
    addLivePhoto(collage, "/photos/\"quoted\".jpg");
    addLiveText(collage, "line one\nline two");
    collage.Stamps = {stampNamed("heart.png", 7, 8)};
    const fs::path file = collages() / "Info.CLG";
    SaveCollage(collage, file.string());

    const CliRun run = runCli("info " + testing_cli::quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const char* expected :
         {"\"size\": 7052", "\"CollageName\": \"Info\"", "\"VersionText\": \"Ver 3.00\\u0009\"",
          "\"Zoom\": 0.76", "\"NumSlots\": 2", "\"FileName\": \"/photos/\\\"quoted\\\".jpg\"",
          "\"TextLine\": \"line one\\u000aline two\"", "\"BgColor\": 16777215", "\"slot\": 1",
          "\"StampFile\": \"heart.png\"", "\"X\": 7",
          "\"CropRect\": {\"Left\": -1, \"Top\": -1, \"Right\": -1, \"Bottom\": -1}"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    EXPECT_EQ(run.out.find("StreamRef"), std::string::npos); // reference slots are left out
}

TEST_F(ProjectCli, InfoRefusesWhatIsNoCollage)
{
    // One hundred bytes is below the header size, so info exits 1; with no file argument at all it
    // exits 2, as for bad arguments.
    writeBytes(m_home / "short.CLG", std::vector<std::uint8_t>(100, 1));
    const CliRun run = runCli("info " + testing_cli::quoted(m_home / "short.CLG"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("shorter than a header"), std::string::npos) << run.out;
    EXPECT_EQ(runCli("info").exitCode, 2);
}

TEST_F(ProjectCli, CheckReportsAndRepairsAsTheEditorDoes)
{
    fs::create_directories(projectFolder("Check"));
    Collage collage;
    setUpHeader(collage, "Check");
    addLivePhoto(collage, "/gone/photo.jpg");
    const fs::path file = collages() / "Check.CLG";
    SaveCollage(collage, file.string());

    CliRun run = runCli("check " + testing_cli::quoted(file));
    EXPECT_EQ(run.exitCode, 0);
    // The missing photo is looked up by its file name inside the collage's project folder, not
    // under /gone, and a plain check leaves the record's InUse byte as it was.
    EXPECT_EQ(run.out,
              "Collage Photo is Missing! " + (projectFolder("Check") / "photo.jpg").string() + "\nopens\n");
    EXPECT_EQ(recordAt(readBytes(file), 0).InUse, 1);

    run = runCli("check " + testing_cli::quoted(file) + " --repair");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("opens (repaired)"), std::string::npos);
    // --repair marks the record Missing, after which a plain check prints only opens.
    EXPECT_EQ(recordAt(readBytes(file), 0).Missing, 1);
    EXPECT_EQ(runCli("check " + testing_cli::quoted(file)).out, "opens\n");

    fs::remove_all(projectFolder("Check"));
    // With the project folder deleted, check refuses the collage and exits 1.
    run = runCli("check " + testing_cli::quoted(file));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("refused: Project directory for this collage no longer exists"), std::string::npos)
        << run.out;
}

} // namespace
} // namespace quiltara::document
