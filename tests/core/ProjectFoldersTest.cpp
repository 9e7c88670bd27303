/*
 * Checks how the folder for each kind of resource is chosen, how file names are located, combined
 * and validated against those folders, and how marker files show that a design file is in use. The
 * tests create files below folder_ with MakeFile, set folder fields and option bits in doc(), and
 * then compare the returned paths and the messages collected in host_.shown. The marker tests
 * reuse the same setup through inheritance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/SharingMarkers.h"
#include "platform/text/FixedField.h"

namespace {

class ProjectFolders : public CoreFixture {
protected:
    CString User() const { return frame_.UserFolder; }

    // The parent folders come first because an ofstream does not create them. Binary mode keeps
    // bytes such as \r\n unchanged, and the temporary stream closes at the end of its statement,
    // so the file is complete before the test goes on.
    void MakeFile(const std::string& relative, const std::string& bytes = "data")
    {
        const std::filesystem::path path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(ProjectFolders, KindFoldersDefaultUnderTheUserFolder)
{
    EXPECT_EQ(GetFormsFolder(doc(), false), User() + u"Forms/");
    EXPECT_EQ(GetFormsFolder(doc(), true), User() + u"GlobalForms/");
    EXPECT_EQ(GetOutputFolder(doc()), User() + u"Output/");
    EXPECT_EQ(GetArchiveFolder(doc()), User() + u"Archive/");

    // FORMS/ differs from the default only in case, so the default's own spelling is returned
    // until the option bit marks the field as configured.
    platform::CopyToField(doc().FormsFolder, User() + u"FORMS/");
    EXPECT_EQ(GetFormsFolder(doc(), false), User() + u"Forms/") << "the default spelled out counts as not configured";
    doc().FolderOptions |= kFolderFormsConfigured;
    EXPECT_EQ(GetFormsFolder(doc(), false), User() + u"FORMS/");

    // A relative folder is placed under the user folder and gets a closing slash, but only once
    // the option bit is set.
    platform::CopyToField(doc().OutputFolder, u"runs");
    EXPECT_EQ(GetOutputFolder(doc()), User() + u"Output/") << "configured only with its option bit";
    doc().FolderOptions2 |= kFolderOutputConfigured;
    EXPECT_EQ(GetOutputFolder(doc()), User() + u"runs/");
}

TEST_F(ProjectFolders, AConfiguredFolderHasAGlobalCompanionOnlyWhenItExists)
{
    const CString project = WidePath("Proj/Fonts");
    // No option bit is set here: a fonts folder that differs from the default takes effect by
    // itself.
    platform::CopyToField(doc().FontsFolder, project);
    EXPECT_EQ(GetFontsFolder(doc(), false), project + u"/");
    EXPECT_EQ(GetFontsFolder(doc(), true), User() + u"GlobalFonts/");
    // Until this folder exists below the configured one, the global getter answers with
    // GlobalFonts of the user folder.
    std::filesystem::create_directories(folder_ / "Proj/Fonts/GlobalFonts");
    EXPECT_EQ(GetFontsFolder(doc(), true), project + u"/GlobalFonts/");
    EXPECT_EQ(GetExistingFontsFolder(doc()), project + u"/");
    // The existing-folder getter falls back to the default when the configured folder is not on
    // disk.
    platform::CopyToField(doc().ImagesFolder, WidePath("missing"));
    EXPECT_EQ(GetExistingImagesFolder(doc()), User() + u"Images/");
}

TEST_F(ProjectFolders, LocateTriesTheLocalThenTheGlobalFolder)
{
    // logo.bmp exists only globally and both.bmp in both folders, so the first shows the fallback
    // and the second that the local folder wins.
    MakeFile("GlobalImages/logo.bmp");
    MakeFile("Images/both.bmp");
    MakeFile("GlobalImages/both.bmp");
    const LocatedFile global = LocateImageFile(doc(), u"LOGO.BMP");
    EXPECT_EQ(global.location, FoundGlobal);
    EXPECT_EQ(global.path, User() + u"GlobalImages/logo.bmp") << "found without regard to case";
    EXPECT_EQ(LocateImageFile(doc(), u"both.bmp").location, FoundLocal);
    // A miss still carries a path, built from the local folder and the name as given.
    const LocatedFile missing = LocateImageFile(doc(), u"none.bmp");
    EXPECT_TRUE(missing.Missing());
    EXPECT_EQ(missing.path, User() + u"Images/none.bmp");
    EXPECT_TRUE(LocateResourceFile(doc(), u"logo.bmp", KindOutput).Missing()) << "no global folder for output";
    EXPECT_TRUE(ImageFileExists(doc(), u"logo.bmp"));
}

TEST_F(ProjectFolders, ResolvingRefusesNamesThatDoNotFitTheirFolder)
{
    // An absolute name is returned as it is, without the folder of its kind.
    EXPECT_EQ(ResolveResourcePath(doc(), u"/abs/card.dtd", KindData, false), CString(u"/abs/card.dtd"));
    EXPECT_EQ(ResolveResourcePath(doc(), u"card.dtd", KindForms, false), User() + u"Forms/card.dtd");
    // For kind 15 the name is placed in the folder passed as the last argument.
    EXPECT_EQ(ResolveResourcePath(doc(), u"x", 15, false, u"/cur/"), CString(u"/cur/x"));
    // A name of 300 characters gives an empty result and exactly one message.
    EXPECT_FALSE(ResolveResourcePath(doc(), CString(300, u'n'), KindForms, false));
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text.substr(0, 38), u"A form file name contains more charact");
    EXPECT_NE(host_.shown[0].text.find(u"than supported (256); cancelling this operation"), CString::npos);
}

TEST_F(ProjectFolders, LengthBoxNamesTheKind)
{
    struct Case { int kind; const char16_t* text; };
    // The output kind has no word of its own in the message, so its text says just "A file name".
    const Case cases[] = {
        {KindFonts, u"A font file name contains more characters (300) than supported (256)"},
        {KindOutput, u"A file name contains more characters (300) than supported (256)"},
    };
    for (const Case& c : cases) {
        // Clearing the list lets each case expect exactly one message.
        host_.shown.clear();
        EXPECT_FALSE(CheckFileNameLength(300, c.kind));
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0].text, c.text);
        EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Stop);
    }
    EXPECT_TRUE(CheckFileNameLength(255, KindFonts));
    CString path = u"/a/";
    // The 260 characters exceed the limit on their own; a refused append must leave the path as it
    // was.
    EXPECT_FALSE(AppendToPathChecked(path, CString(260, u'x'), KindData));
    EXPECT_EQ(path, u"/a/");
}

TEST_F(ProjectFolders, SearchListsSkipEmptyAndMalformedEntries)
{
    MakeFile("b/in.csv");
    const std::string a = Path("a"), b = Path("b");
    // The file is only in b, so the search passes over a and the empty entry between the
    // semicolons without a message. The returned path has the spelling on disk, in.csv, not the
    // one asked for.
    const auto found = SearchPathList(doc(), platform::FromOsPath(a + ";;" + b), u"IN.CSV");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, WidePath("b/in.csv"));
    EXPECT_EQ(found->folder, WidePath("b/"));
    EXPECT_TRUE(host_.shown.empty());

    // Each of the three entries is reported, in list order: the doubled slash gives 10027, drive A
    // 10030 and the drive "1" 10027. The message shows the entry with a closing slash added.
    EXPECT_FALSE(SearchPathList(doc(), u"x//y;A:\\d;1:\\z", u"in.csv"));
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{10027, 10030, 10027}));
    EXPECT_EQ(host_.shown[0].text, u"Kestrix path 'x//y/' not created properly");
}

TEST_F(ProjectFolders, ProjectSearchRemembersTheFolderOfItsHit)
{
    MakeFile("DATA/list.csv");
    CString name = u"list.csv";
    ASSERT_TRUE(FindFileInProjectFolders(doc(), name, KindData));
    EXPECT_EQ(name, User() + u"DATA/list.csv");
    // The hit stores its folder in the document. The search with kind 7 below depends on this, so
    // it has to come after a successful one.
    EXPECT_EQ(platform::FieldText(doc().LastFoundFolder), User() + u"DATA/");

    MakeFile("DATA/other.txt");
    CString near = u"other.txt";
    EXPECT_TRUE(FindFileInProjectFolders(doc(), near, 7)) << "kind 7 has no folders: the last found one is tried";
    CString none = u"none.txt";
    // A hit replaces the name with the full path; a miss leaves it unchanged.
    EXPECT_FALSE(FindFileInProjectFolders(doc(), none, KindData));
    EXPECT_EQ(none, u"none.txt");

    // The search for forms reaches the global folder too, and the folder name matches without
    // regard to case.
    MakeFile("GLOBALFORMS/g.dtd");
    CString form = u"g.dtd";
    EXPECT_TRUE(FindFileInProjectFolders(doc(), form, KindForms));
}

TEST_F(ProjectFolders, PathsCombineAndValidate)
{
    struct Combine { const char16_t* name; const char16_t* folder; const char16_t* path; };
    // An absolute folder replaces the whole folder part of the name, so sub/ is lost. A relative
    // folder goes between the name's folder and the file name when the name is absolute, but in
    // front of the whole name when that is relative too.
    const Combine combines[] = {
        {u"/a/x.txt", u"/b/", u"/b/x.txt"},
        {u"/a/x.txt", u"c", u"/a/c/x.txt"},
        {u"sub/x.txt", u"/b", u"/b/x.txt"},
        {u"sub/x.txt", u"rel", u"rel/sub/x.txt"},
    };
    for (const Combine& c : combines)
        EXPECT_EQ(CombinePath(c.name, c.folder), c.path);
    EXPECT_EQ(CombinePath(u"x.txt", u""), User() + u"x.txt");

    struct Syntax { const char16_t* path; int floppies; bool wellFormed; bool usable; };
    // Form and drive are judged separately. One floppy drive makes A: usable but not B:, while
    // "1:" is malformed and still counts as usable. A doubled backslash is accepted at the start
    // of a share path but not inside a path.
    const Syntax syntaxes[] = {
        {u"A:\\x\\", 0, true, false}, {u"A:\\x\\", 1, true, true},  {u"B:\\x\\", 1, true, false},
        {u"1:\\x\\", 2, false, true}, {u"\\\\srv\\share\\", 0, true, true}, {u"  a\\\\b", 0, false, true},
    };
    for (const Syntax& s : syntaxes) {
        doc().FloppyDriveCount = static_cast<int16_t>(s.floppies);
        const PathSyntax result = ValidatePathSyntax(doc(), s.path);
        EXPECT_EQ(result.wellFormed, s.wellFormed) << platform::Utf16ToUtf8(s.path);
        EXPECT_EQ(result.driveUsable, s.usable) << platform::Utf16ToUtf8(s.path);
    }
}

TEST_F(ProjectFolders, ExistenceStates)
{
    MakeFile("empty.txt", "");
    MakeFile("full.txt", "x");
    EXPECT_EQ(FileExistsState(WidePath("empty.txt")), EmptyFile);
    EXPECT_EQ(FileExistsState(WidePath("FULL.TXT")), FileWithData);
    EXPECT_EQ(FileExistsState(WidePath("none.txt")), NoSuchFile);
    EXPECT_EQ(FileExistsState(u"C:\\full.txt"), NoSuchFile) << "drives name nothing here";
    EXPECT_TRUE(FolderExists(User()));
    EXPECT_FALSE(FolderExists(WidePath("full.txt")));
    // A bare name has no folder part that could be missing, so the answer is true.
    EXPECT_TRUE(FolderOfPathExists(u"bare"));
    EXPECT_TRUE(PathEqualsFolderPlus(u"/u/", u"/U/FORMS", u"Forms"));
}

class SharingMarkers : public ProjectFolders {};

TEST_F(SharingMarkers, MarkerNamesByNameLength)
{
    // Blanks are left out of the count that picks the form. Longer names have their first two
    // characters replaced by ~$, as POSTCARD gives ~$STCARD; this already applies to the three
    // letters of RUN further down. With two letters, AB keeps its name, the dot becomes a dash and
    // .own is added.
    EXPECT_EQ(MarkerFileName(u"/f/POSTCARD.DTD"), u"/f/~$STCARD.DTD");
    EXPECT_EQ(MarkerFileName(u"/f/AB.DTD"), u"/f/AB-DTD.own");
    EXPECT_EQ(MarkerFileName(u"/f/ AB .DTD"), u"/f/ AB -DTD.own") << "blanks do not count";
}

TEST_F(SharingMarkers, OwnMarkerIsRemovedOnCloseAndAnotherComputersIsKept)
{
    const CString design = WidePath("CARDS.DTD");
    EXPECT_FALSE(IsDesignFileOpenElsewhere(frame_, doc(), design, nullptr, false));
    CreateSharingMarker(frame_, doc(), design);
    CString marker;
    CString owner = u"stale";
    // The true argument stands for closing. The marker belongs to this computer, so it is deleted,
    // the stale owner is emptied, and the marker's path is still handed back.
    EXPECT_FALSE(IsDesignFileOpenElsewhere(frame_, doc(), design, &owner, true, &marker));
    EXPECT_EQ(owner, u"");
    EXPECT_EQ(marker, WidePath("~$RDS.DTD"));
    EXPECT_FALSE(std::filesystem::exists(Path("~$RDS.DTD"))) << "this computer's marker goes on close";

    // The owner is the marker's first line cut to 15 characters. A foreign marker survives even
    // though the call is again made for closing.
    MakeFile("~$RDS.DTD", "A-VERY-LONG-COMPUTER-NAME\r\n");
    EXPECT_TRUE(IsDesignFileOpenElsewhere(frame_, doc(), design, &owner, true));
    EXPECT_EQ(owner, u"A-VERY-LONG-COM");
    EXPECT_TRUE(std::filesystem::exists(Path("~$RDS.DTD")));
}

TEST_F(SharingMarkers, AJobFilesOwnMarkerAlsoForgetsTheRememberedJob)
{
    // The remembered path lies in another folder than the job below, yet it is emptied when the
    // job's own marker is removed.
    frame_.RememberedJobPath = u"/jobs/RUN.HVJ";
    const CString job = WidePath("RUN.HVJ");
    CreateSharingMarker(frame_, doc(), job);
    // The marker must be read before the closing call deletes it. getline drops only the \n, so
    // the \r left in the line shows that it ends in \r\n.
    std::ifstream marker(Path("~$N.HVJ"));
    std::string line;
    std::getline(marker, line);
    EXPECT_EQ(line, "THISPC\r");
    EXPECT_FALSE(IsDesignFileOpenElsewhere(frame_, doc(), job, nullptr, true));
    EXPECT_EQ(frame_.RememberedJobPath, u"");
}

}  // namespace
