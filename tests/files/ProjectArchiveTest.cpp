// Project archives written and opened again, their index in both forms, and
// archives that try to write outside the project.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "FilesFixture.h"
#include "files/ProjectArchive.h"
#include "files/ArchiveZipping.h"
#include "files/ProjectArchiveCollect.h"
#include "files/ZipStatusWindow.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/text/FixedField.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"

namespace {

namespace fs = std::filesystem;

// Files of a project by their place under the user folder.
using ProjectFiles = std::map<std::string, std::string>;

// Packs each code unit low byte first and adds no byte order mark, so callers put FF FE in front
// themselves. U+00E9 becomes E9 00, and U+FFFD becomes FD FF.
std::string Utf16Le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Places are given relative to root_ throughout, also after the user folder has moved. Lay
// prepares the input of the writer, CraftedZip goes round the writer, and FilesUnder reads back
// what opening an archive left on disk.
class ProjectArchiveTest : public FilesFixture {
protected:
    // Writes the files and returns them as members with the kinds given.
    std::vector<ArchiveMember> Lay(const ProjectFiles& files, const std::map<std::string, uint32_t>& kinds)
    {
        // Members come out in the byte order of their places, because ProjectFiles is a sorted
        // map, whatever order the table lists them in. Each place needs an entry in `kinds`: at()
        // throws for one that has none.
        std::vector<ArchiveMember> members;
        for (const auto& [place, bytes] : files) {
            WriteFile(place, bytes);
            members.push_back({Wide(place), kinds.at(place)});
        }
        return members;
    }

    // Every file under `folder`, by its place relative to it.
    ProjectFiles FilesUnder(const std::string& folder) const
    {
        ProjectFiles found;
        // The folder has to exist, since the iterator throws on a missing one. Only regular files
        // are gathered, so empty folders left behind do not show in a comparison.
        const fs::path base = root_ / folder;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (entry.is_regular_file())
                found[fs::relative(entry.path(), base).string()] = ReadFile((fs::path(folder) / fs::relative(entry.path(), base)).string());
        }
        return found;
    }

    // A second user folder with nothing in it.
    void MoveToFreshFolder()
    {
        // Only the frame's user folder changes. root_ stays, so an archive written before the move
        // is still found as Wide("out.zip"), and results are read back with "fresh/" in front.
        fs::create_directories(root_ / "fresh");
        frame_.UserFolder = Wide("fresh/");
    }

    // A zip made with the library itself, so that it may hold what our writer refuses.
    std::string CraftedZip(const std::vector<std::pair<std::string, std::string>>& entries, bool lastIsLink = false)
    {
        // Each call writes the same crafted.zip and truncates the one before, so an archive has to
        // be opened before the next is made.
        const std::string path = Path("crafted.zip");
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : entries) {
            // libzip reads the buffer only when the archive is closed, after this loop, so each
            // entry needs a copy that lives that long. The last argument of zip_source_buffer
            // hands the copy over to be released with free(), hence malloc. The extra byte keeps
            // the request above zero for an empty file.
            char* copy = static_cast<char*>(malloc(bytes.size() + 1));
            memcpy(copy, bytes.data(), bytes.size());
            zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // The addresses are compared, not the texts, so just the last entry is marked even if
            // an earlier one has the same name. A Unix mode sits in the upper 16 bits of the
            // external attributes, and the entry's bytes are then the target of the link.
            if (lastIsLink && &name == &entries.back().first)
                zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
        // The entries are only written to disk here; until then the sources are just queued.
        zip_close(archive);
        return path;
    }
};

// `files` and `kinds` have the same keys. `unicode` is the form of index expected for these names,
// not a setting handed to the writer.
struct RoundTripCase {
    const char* label;
    ProjectFiles files;
    std::map<std::string, uint32_t> kinds;
    bool unicode;
};

// The kind number stands for the folder a file returns to: 0 Forms, 1 Fonts, 2 Images, 3 Data, 5
// GlobalForms, 6 GlobalImages, 7 Output. One design has an explicit length of 12 because it holds
// a zero byte, at which a plain literal would end after 6. The names with a comma make the index
// quote them.
const RoundTripCase kProjectArchiveRoundTrips[] = {
    {"ascii",
     {{"Forms/Job1.hvj", "job"}, {"Forms/a,b.dtd", std::string("design\0bytes", 12)}, {"Fonts/x.ttf", "font"},
      {"Images/p.png", "png"}, {"Data/d.csv", "1,2\r\n"}, {"GlobalImages/g.png", "global"}, {"Output/Job1.pdf", "%PDF"}},
     {{"Forms/Job1.hvj", 0}, {"Forms/a,b.dtd", 0}, {"Fonts/x.ttf", 1}, {"Images/p.png", 2}, {"Data/d.csv", 3},
      {"GlobalImages/g.png", 6}, {"Output/Job1.pdf", 7}},
     false},
    // Two names that read the same through the ANSI code page, and two files
    // of one name in different folders.
    {"unicode",
     {{"Forms/Job1.hvj", "job"}, {"Forms/Caf\xC3\xA9.dtd", "first"}, {"Forms/Caf\xC3\xA8.dtd", "second"},
      {"GlobalForms/Job1.hvj", "older job"}, {"Images/\xE2\x82\xAC,1.png", "euro"}},
     {{"Forms/Job1.hvj", 0}, {"Forms/Caf\xC3\xA9.dtd", 0}, {"Forms/Caf\xC3\xA8.dtd", 0}, {"GlobalForms/Job1.hvj", 5},
      {"Images/\xE2\x82\xAC,1.png", 2}},
     true},
};

TEST_F(ProjectArchiveTest, WrittenAndOpenedOnAFreshFolderGivesTheSameFiles)
{
    for (const RoundTripCase& c : kProjectArchiveRoundTrips) {
        SCOPED_TRACE(c.label);
        // The case before left the user folder on "fresh", so it is set back before the files are
        // laid out. Clearing root_ also takes away the last out.zip and the reopened files, which
        // would otherwise count in this case's comparison.
        frame_.UserFolder = platform::FromOsPath(root_.string() + "/");
        fs::remove_all(root_);
        fs::create_directories(root_);
        const std::vector<ArchiveMember> members = Lay(c.files, c.kinds);
        EXPECT_EQ(BuildLocationsInf(members).unicode, c.unicode);

        // Starts at a value that is no result, so that the 0 checked below must have been written
        // by the call.
        int code = -1;
        ASSERT_TRUE(WriteLocationsInf(doc(), Wide("out.zip"), members, true, {}, code));
        EXPECT_EQ(code, 0);
        // The index and the folder of the run are gone.
        EXPECT_FALSE(Exists("Archive") && !fs::is_empty(root_ / "Archive"));

        MoveToFreshFolder();
        const ArchiveOpenResult opened = OpenArchive(doc(), Wide("out.zip"));
        EXPECT_EQ(opened.code, 0);
        EXPECT_FALSE(opened.refused);
        EXPECT_TRUE(opened.notMoved.empty());
        EXPECT_EQ(platform::Utf16ToUtf8(opened.jobName), "Job1.hvj");
        // The whole folder is compared, not just the expected places, so a file left in the
        // archive folder or put in a second place fails as surely as a missing one.
        ProjectFiles reopened = FilesUnder("fresh");
        EXPECT_EQ(reopened, c.files);
    }
}

// Each index line is the kind, a colon and the name, ended by CR LF, with quotes round a name that
// holds a comma. One name outside ASCII turns the whole index into UTF-16, the plain lines
// included.
TEST_F(ProjectArchiveTest, TheIndexIsEightBitTextOrUtf16WithItsMark)
{
    WriteFile("Forms/Job1.hvj", "j");
    WriteFile("Forms/a,b.dtd", "d");
    WriteFile("Forms/Caf\xC3\xA9.dtd", "c");
    const LocationsIndex ascii = BuildLocationsInf({{Wide("Forms/Job1.hvj"), 0}, {Wide("Forms/a,b.dtd"), 0}});
    EXPECT_EQ(ascii.bytes, "0:Job1.hvj\r\n0:\"a,b.dtd\"\r\n");

    const LocationsIndex wide = BuildLocationsInf(
        {{Wide("Forms/Job1.hvj"), 0}, {Wide("Forms/a,b.dtd"), 0}, {Wide("Forms/Caf\xC3\xA9.dtd"), 0}});
    // The third line carries two names: the one the file has inside the archive, with U+FFFD for
    // the accented letter, and after the comma the real one to restore.
    EXPECT_EQ(wide.bytes, "\xFF\xFE" + Utf16Le(u"0:Job1.hvj\r\n0:\"a,b.dtd\"\r\n0:\"Caf\uFFFD.dtd\",Caf\u00E9.dtd\r\n"));
    // The entry name must be the same text as the first name on the index line, as that is how the
    // two are matched on opening.
    EXPECT_EQ(wide.entryNames.back(), u"Caf\uFFFD.dtd");
}

// Spaces after the colon are skipped, and a quote that is never closed takes the rest of the line.
// A comma parts two names only after a quoted one: `3:a,b.csv` is a single name. Kind 8 still
// parses, as passing over a kind is left to the opening. Without a number or without a colon there
// is no result.
TEST_F(ProjectArchiveTest, IndexLinesAreParsedAsTheWriterWritesThem)
{
    struct Row {
        std::u16string line;
        bool parsed;
        uint32_t kind;
        std::u16string name, second;
    };
    const Row rows[] = {
        {u"0:Job1.hvj", true, 0, u"Job1.hvj", u""},
        {u"2:  \"my pic.png\",other pic.png", true, 2, u"my pic.png", u"other pic.png"},
        {u"0:\"a,b.dtd\"", true, 0, u"a,b.dtd", u""},
        {u"3:a,b.csv", true, 3, u"a,b.csv", u""},
        {u"0:\"unclosed", true, 0, u"unclosed", u""},
        {u"8:x.dtd", true, 8, u"x.dtd", u""},
        {u"x:y", false, 0, u"", u""},
        {u"12", false, 0, u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::Utf16ToUtf8(row.line));
        const std::optional<LocationLine> line = ParseLocationLine(row.line);
        ASSERT_EQ(line.has_value(), row.parsed);
        // A rejected line has nothing further to compare; the other columns of its row are only
        // fillers.
        if (!line)
            continue;
        EXPECT_EQ(line->kind, row.kind);
        EXPECT_EQ(line->name, row.name);
        EXPECT_EQ(line->secondName, row.second);
    }
    // CR LF and a bare LF both end a line, and the last line needs no ending.
    EXPECT_EQ(SplitLocationsInf("0:a\r\n1:b\n2:c"), (std::vector<CString>{u"0:a", u"1:b", u"2:c"}));
    // The leading FF FE selects UTF-16 and is not part of the first line.
    EXPECT_EQ(SplitLocationsInf("\xFF\xFE" + Utf16Le(u"0:a\r\n2:\u00E9")), (std::vector<CString>{u"0:a", u"2:\u00E9"}));
}

TEST_F(ProjectArchiveTest, IgnoredKindsAndASecondNameDecideWhereFilesGo)
{
    // Kinds 4 and 8 are passed over although their files are in the archive. The third line has a
    // second name, so "my pic.png" arrives in Images as renamed.png.
    const std::string index = "4:skip.dtd\r\n8:also.dtd\r\n2:\"my pic.png\",renamed.png\r\n";
    const std::string zip = CraftedZip({{"skip.dtd", "s"}, {"also.dtd", "a"}, {"my pic.png", "pic"},
        {"Locations.inf", index}});
    const ArchiveOpenResult opened = OpenArchive(doc(), platform::FromOsPath(zip));
    EXPECT_EQ(opened.code, 0);
    EXPECT_EQ(ReadFile("Images/renamed.png"), "pic");
    EXPECT_FALSE(Exists("Forms/skip.dtd"));
    EXPECT_FALSE(Exists("Forms/also.dtd"));
    // No job file is among the entries, so there is no name to give back.
    EXPECT_TRUE(opened.jobName.empty());
}

// With no Locations.inf the extension alone picks the folder, and a folder inside the archive is
// dropped: sub/p.png lands as Images/p.png. An extension that fits no folder leaves its file in
// the archive folder, which is reported but is no failure, so the code stays 0.
TEST_F(ProjectArchiveTest, WithoutAnIndexFilesAreSortedByExtensionAndTheRestReported)
{
    const std::string zip = CraftedZip({{"a.dtd", "d"}, {"f.pfb", "f"}, {"i.lgo", "l"}, {"d.csv", "c"},
        {"sub/p.png", "p"}, {"notes.xyz", "n"}});
    // The answer is set beforehand because the message box comes up while OpenArchive is still
    // running.
    host_.AnswerMessageBox(IDOK);
    const ArchiveOpenResult opened = OpenArchive(doc(), platform::FromOsPath(zip));
    EXPECT_EQ(opened.code, 0);
    EXPECT_EQ(ReadFile("Forms/a.dtd"), "d");
    EXPECT_EQ(ReadFile("Fonts/f.pfb"), "f");
    EXPECT_EQ(ReadFile("Images/i.lgo"), "l");
    EXPECT_EQ(ReadFile("Images/p.png"), "p");
    EXPECT_EQ(ReadFile("Data/d.csv"), "c");
    EXPECT_EQ(ReadFile("Archive/notes.xyz"), "n");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(BoxText(0).find("Following files (notes.xyz) could not be determined"), std::string::npos);
}

// Made from a user folder (its first member has folders): files without a
// resource folder are left in the archive folder as from any archive, and
// the user's own files of those names stay as they are.
TEST_F(ProjectArchiveTest, AnArchiveWithFoldersNeverReplacesTheUsersOwnFiles)
{
    // The user's own files have to be there before the opening, with other contents than the
    // archive's, so that reading them back tells which of the two survived.
    WriteFile("Own.env", "mine");
    WriteFile("Templates.lib", "my templates");
    // The project folder in front is cut off, so proj/Forms/a.dtd goes to Forms/a.dtd. New.env has
    // no counterpart in the user folder, which shows that such files stay out of it even where
    // nothing would be replaced.
    const std::string zip = CraftedZip({{"proj/Forms/a.dtd", "d"}, {"proj/Own.env", "theirs"},
        {"proj/Templates.lib", "their templates"}, {"proj/New.env", "new"}});
    host_.AnswerMessageBox(IDOK);
    const ArchiveOpenResult opened = OpenArchive(doc(), platform::FromOsPath(zip));
    EXPECT_EQ(opened.code, 0);
    EXPECT_EQ(ReadFile("Forms/a.dtd"), "d");
    EXPECT_EQ(ReadFile("Own.env"), "mine");
    EXPECT_EQ(ReadFile("Templates.lib"), "my templates");
    EXPECT_FALSE(Exists("New.env"));
    EXPECT_EQ(ReadFile("Archive/Own.env"), "theirs");
    EXPECT_EQ(ReadFile("Archive/Templates.lib"), "their templates");
    EXPECT_EQ(ReadFile("Archive/New.env"), "new");
    // The names come without their folder and in the order of the archive; the message lists them
    // in the same order.
    EXPECT_EQ(opened.leftOver, (CStringArray{u"Own.env", u"Templates.lib", u"New.env"}));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_NE(BoxText(0).find("Following files (Own.env, Templates.lib, New.env) could not be determined"),
              std::string::npos);
}

// The first three archives leave the project through an entry's own name: by a parent folder, an
// absolute path and a backslash. The next three have plain entries and do it through the index, in
// the first name or in the second. The last turn of the loop uses a symbolic link.
TEST_F(ProjectArchiveTest, AnArchiveThatClimbsOutOfTheProjectIsRefusedWhole)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> hostile = {
        {{"a.dtd", "d"}, {"../evil.dtd", "x"}},
        {{"a.dtd", "d"}, {"/tmp/evil.dtd", "x"}},
        {{"a.dtd", "d"}, {"..\\evil.dtd", "x"}},
        {{"a.dtd", "d"}, {"Locations.inf", "0:a.dtd\r\n0:../evil.dtd\r\n"}},
        {{"a.dtd", "d"}, {"Locations.inf", "0:a.dtd\r\n2:\"a.dtd\",../../evil.dtd\r\n"}},
        {{"a.dtd", "d"}, {"Locations.inf", "0:a.dtd\r\n0:/etc/evil.dtd\r\n"}},
    };
    // Runs one turn past the table: with six rows, i = 6 is the archive with the link.
    for (size_t i = 0; i <= hostile.size(); ++i) {
        SCOPED_TRACE(i);
        const bool link = i == hostile.size();
        const std::string zip = link ? CraftedZip({{"a.dtd", "d"}, {"evil.dtd", "/etc/passwd"}}, true)
                                     : CraftedZip(hostile[i]);
        host_.AnswerMessageBox(IDOK);
        const ArchiveOpenResult opened = OpenArchive(doc(), platform::FromOsPath(zip));
        EXPECT_TRUE(opened.refused);
        EXPECT_NE(opened.code, 0);
        // a.dtd is a proper member of each of these archives and stands first, so its absence
        // shows that the places are checked before anything is moved, not file by file.
        EXPECT_FALSE(Exists("Forms/a.dtd"));
        EXPECT_FALSE(Exists("evil.dtd"));
        EXPECT_FALSE(fs::exists(root_.parent_path() / "evil.dtd"));
        EXPECT_FALSE(fs::exists("/etc/evil.dtd"));
        // The boxes add up over the turns, so turn i must have brought exactly one more; otherwise
        // BoxText(i) would read the text of another turn.
        ASSERT_EQ(host_.MessageBoxes().size(), i + 1);
        EXPECT_NE(BoxText(i).find("names a place outside the project"), std::string::npos);
        // Nothing of the run is left in the archive folder.
        EXPECT_TRUE(!Exists("Archive") || fs::is_empty(root_ / "Archive"));
    }
}

// Code 2 stands for a file that is not there, be it the archive to open or a member to pack, and 3
// for a file that is no zip. Success is 0 and a cancelled run 1, as the other tests check.
TEST_F(ProjectArchiveTest, FailuresGiveTheirResultCodes)
{
    EXPECT_EQ(OpenArchive(doc(), Wide("missing.zip")).code, 2);
    WriteFile("broken.zip", "not a zip at all");
    EXPECT_EQ(OpenArchive(doc(), Wide("broken.zip")).code, 3);
    int code = -1;
    EXPECT_FALSE(WriteLocationsInf(doc(), Wide("out.zip"), {{Wide("Forms/none.dtd"), 0}}, true, {}, code));
    EXPECT_EQ(code, 2);
    // A failed run must not leave a partial archive that could be taken for a whole one.
    EXPECT_FALSE(Exists("out.zip"));
}

TEST_F(ProjectArchiveTest, TheOtherPagesOfAJobBringTheirImages)
{
    WriteFile("Forms/W.hvj", "job");
    WriteFile("Forms/Back.dtd", "design");
    WriteFile("Images/back.png", "png");
    CVplJob job;
    auto record = std::make_shared<_form_record>();
    record->name = u"Back.dtd";
    // back.png is named nowhere but in the document attached to the record, since Back.dtd holds
    // just a word. The image can therefore only be found by way of this document.
    record->document = std::make_shared<CDravikDoc>();
    record->document->AddNewImage(0)->fileName = u"back.png";
    job.formRecords.push_back(record);
    std::vector<ArchiveMember> members;
    CollectJobForArchive(doc(), job, Wide("Forms/W.hvj"), u"", members);
    // Only the presence of the image counts here, not its position or the other members.
    bool found = false;
    for (const ArchiveMember& member : members)
        found = found || member.path == Wide("Images/back.png");
    EXPECT_TRUE(found);
}

// A form's images come from its rule trees (companions too), its merged
// data-driven names and its logos; its resource-set source and error
// listing travel along unless the user sends no resources.
TEST_F(ProjectArchiveTest, AFormBringsItsRuleImagesLogosAndResourceSetFiles)
{
    // A named file has to exist to be collected, so each one is written first. The contents play
    // no part, which is why they are all the same.
    for (const char* file : {"Forms/Card.dtd", "Images/rule.png", "Images/rule_print.png", "Images/child.png",
                             "Images/plain.png", "Images/rec7.png", "Images/seal.lgo", "Set1.env", "Card.ERR"})
        WriteFile(file, "x");
    // The document's path supplies two members: the design itself and, from its base name,
    // Card.ERR. The resource-set name below supplies Set1.env.
    doc().DocumentPath = Wide("Forms/Card.dtd");
    platform::CopyToField(doc().ResourceSetName, u"Set1");
    CFormImage* ruled = doc().AddNewImage(0);
    image_condition rule;
    rule.node_type = kNodeImage;
    platform::CopyToField(rule.image_name, u"rule.png");
    platform::CopyToField(rule.image_companion, u"rule_print.png");
    image_condition child;
    child.node_type = kNodeImage;
    platform::CopyToField(child.image_name, u"child.png");
    rule.children.Create().Add(child);
    ruled->conditions.Add(rule);
    // A data-driven image gives its name as a pattern in imageName, where the plain one below uses
    // fileName. The pattern itself is no file; only the merged name is.
    CFormImage* driven = doc().AddNewImage(0);
    driven->dataDriven = 1;
    driven->imageName = u"$$PHOTO..png";
    doc().AddNewImage(0)->fileName = u"plain.png";
    doc().AddNewLogo(0)->logoPath = u"seal.lgo";
    // Takes the place of the data merge: the pattern becomes rec7.png and other names come back as
    // they are.
    const ArchiveNameMerger merge = [](std::u16string_view name) {
        return name == u"$$PHOTO..png" ? CString(u"rec7.png") : CString(name);
    };

    // Starts from an empty list on each call, so that the two calls below differ only by the
    // option changed between them.
    const auto collected = [&] {
        std::vector<ArchiveMember> members;
        CollectFormForArchive(doc(), members, merge);
        std::vector<std::pair<std::string, uint32_t>> rows;
        for (const ArchiveMember& member : members)
            rows.emplace_back(fs::relative(platform::ToOsPath(member.path), root_).string(), member.kind);
        return rows;
    };
    // The order is checked as well: the design, then the images in the order they were added, the
    // logo, and the resource-set files last. Within a rule the companion comes before its image,
    // and the child rules follow.
    EXPECT_EQ(collected(), (std::vector<std::pair<std::string, uint32_t>>{
                               {"Forms/Card.dtd", 0}, {"Images/rule_print.png", 2}, {"Images/rule.png", 2},
                               {"Images/child.png", 2}, {"Images/rec7.png", 2}, {"Images/plain.png", 2},
                               {"Images/seal.lgo", 2}, {"Set1.env", 2}, {"Card.ERR", 2}}));

    // This bit is the choice to send no resources. Of the nine members above, Set1.env and
    // Card.ERR drop out, which leaves seven.
    frame_.m_Preferences.OptionWords[1] |= 1u << 7;
    EXPECT_EQ(collected().size(), 7u) << "the images stay; the resource-set files do not travel";
}

// Keeps the last value of each call for the test to read. `cancelled` goes the other way: the test
// sets it and the zip code asks for it through Cancelled().
class ProjectArchiveFakeStatus : public ZipStatusWindow {
public:
    void SetTitle(const CString& text) override { title = text; }
    void SetShowFileName(bool show) override { showsNames = show; }
    void ShowZipStatusFileName(const CString& name) override { shown = name; }
    void SetPosition(int value) override { position = value; }
    bool Cancelled() override { return cancelled; }
    CString title;
    bool showsNames = false;
    int position = -1;
    CString shown;
    bool cancelled = false;
};

// The callback gets the name in UTF-8 and the progress as a fraction, so 0.5 shows as position 50.
// Returning true asks for the zip to stop.
TEST_F(ProjectArchiveTest, TheProgressShowsTheMemberAndCancelStopsTheZip)
{
    ProjectArchiveFakeStatus status;
    EXPECT_FALSE(ZipProgressCallback(status, "Caf\xC3\xA9.dtd", 0.5));
    EXPECT_EQ(status.shown, u"Caf\u00E9.dtd");
    EXPECT_EQ(status.position, 50);
    status.cancelled = true;
    EXPECT_TRUE(ZipProgressCallback(status, "next.png", 1.0));

    // The window the windows hand down takes the run's title, and its
    // Cancel leaves no archive behind.
    WriteFile("Forms/a.dtd", "d");
    // `cancelled` is still set from above, so this run is stopped by the window and gives code 1.
    int code = -1;
    EXPECT_FALSE(WriteLocationsInf(doc(), Wide("out.zip"), {{Wide("Forms/a.dtd"), 0}}, true, true, code, &status));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(status.title, u"Archiving 'out.zip'");
    EXPECT_TRUE(status.showsNames);
    EXPECT_FALSE(Exists("out.zip"));

    // The same window serves the next runs, so the cancel has to be taken back first. showsNames
    // is still true from the cancelled run, so finding it false afterwards shows that the writer
    // turned it off.
    status.cancelled = false;
    ASSERT_TRUE(WriteLocationsInf(doc(), Wide("out.zip"), {{Wide("Forms/a.dtd"), 0}}, true, false, code, &status));
    EXPECT_FALSE(status.showsNames) << "without progress asked for, names stay hidden";
    MoveToFreshFolder();
    EXPECT_EQ(OpenArchive(doc(), Wide("out.zip"), true, &status).code, 0);
    EXPECT_EQ(status.title, u"Unarchiving 'out.zip'");
    EXPECT_EQ(ReadFile("fresh/Forms/a.dtd"), "d");
}

// Opening unpacks into a folder of its own and removes it afterwards; what
// the user keeps in the archive folder (resource-set sources too) stays.
TEST_F(ProjectArchiveTest, OpeningRemovesOnlyWhatItExtracted)
{
    WriteFile("Archive/Mine.ENV", "mine");
    // Set.env is in the archive but not in its index, so it is moved nowhere and has to go with
    // the folder of the run. Mine.ENV has the same extension and must stay.
    const std::string zip = CraftedZip({{"a.dtd", "d"}, {"Set.env", "set"}, {"Locations.inf", "0:a.dtd\r\n"}});
    const ArchiveOpenResult opened = OpenArchive(doc(), platform::FromOsPath(zip));
    EXPECT_EQ(opened.code, 0);
    EXPECT_EQ(ReadFile("Forms/a.dtd"), "d");
    EXPECT_EQ(ReadFile("Archive/Mine.ENV"), "mine");
    std::vector<std::string> left;
    // Lists the top level only, folders included, so an extraction folder left behind would show
    // up here even if it were empty.
    for (const auto& entry : fs::directory_iterator(root_ / "Archive"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Mine.ENV"});
}

// A drive letter with its colon is dropped, backslashes turn into slashes and a missing leading
// slash is added, so `d:Face.pfb` becomes `/Face.pfb`. The double slash of a server path is kept,
// and an empty path stays empty rather than becoming the root.
TEST_F(ProjectArchiveTest, DrivePathsHaveOneRootHere)
{
    const std::pair<std::u16string_view, std::u16string_view> rows[] = {
        {u"C:\\Fonts\\Face.pfb", u"/Fonts/Face.pfb"},
        {u"d:Face.pfb", u"/Face.pfb"},
        {u"\\Fonts\\Face.pfb", u"/Fonts/Face.pfb"},
        {u"/usr/share/fonts/Face.pfb", u"/usr/share/fonts/Face.pfb"},
        {u"//server/share/Face.pfb", u"//server/share/Face.pfb"},
        {u"Fonts/Face.pfb", u"/Fonts/Face.pfb"},
        {u"", u""},
    };
    for (const auto& [path, made] : rows)
        EXPECT_EQ(MakeDrivePath(path), made) << platform::Utf16ToUtf8(path);
}

// The names the job keeps as additional resources: a Type 1 font brings its
// metrics (and the metrics their font), an outline font comes from where it
// is named, others are images; what does not exist stays behind.
TEST_F(ProjectArchiveTest, TheJobsAdditionalResourcesTravelWithTheirCompanions)
{
    for (const char* file : {"Forms/W.hvj", "Fonts/Sans.pfb", "Fonts/Sans.PFM", "Fonts/Serif.pfm",
                             "Images/extra.png", "elsewhere/logo.tif", "elsewhere/Face.ttf"})
        WriteFile(file, "x");
    CVplJob job;
    // The list mixes fonts with images, and bare names with full paths. gone.png has no file and
    // the last name is empty; neither may add a member.
    job.options.lists.images = {u"Sans.pfb", u"Serif.pfm", u"extra.png", Wide("elsewhere/logo.tif"), u"gone.png",
                                Wide("elsewhere/Face.ttf"), u""};
    std::vector<ArchiveMember> members;
    CollectJobForArchive(doc(), job, Wide("Forms/W.hvj"), u"", members);
    std::vector<std::pair<std::string, uint32_t>> rows;
    for (const ArchiveMember& member : members)
        rows.emplace_back(fs::relative(platform::ToOsPath(member.path), root_).string(), member.kind);
    // Sans.PFM is found from Sans.pfb despite the case of its extension and goes in ahead of the
    // font. Serif.pfm travels alone, as no font of that name exists. The extension sets the kind:
    // Face.ttf is a font (1) and logo.tif an image (2), though both come from the same folder.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, uint32_t>>{
                        {"Forms/W.hvj", 0}, {"Fonts/Sans.PFM", 1}, {"Fonts/Sans.pfb", 1}, {"Fonts/Serif.pfm", 1},
                        {"Images/extra.png", 2}, {"elsewhere/logo.tif", 2}, {"elsewhere/Face.ttf", 1}}));
}

// A page of the job that no window has open is read through the job window
// for its fonts and images; the window shows its own page again after.
TEST_F(ProjectArchiveTest, APageNotOpenAnywhereIsReadForItsResources)
{
    WriteFile("Images/back.png", "png");
    WriteFile("Images/front.png", "png");
    // No test file was written under Forms here, so the folder is made before the two designs are
    // saved into it.
    fs::create_directories(root_ / "Forms");
    {
        // The document ends with this block, so afterwards back.png can be learned only by reading
        // Back.dtd from disk.
        CDravikDoc back;
        back.InitDefaults(&frame_, 1);
        back.AddNewImage(0)->fileName = u"back.png";
        ASSERT_TRUE(SaveDesignFile(back, Wide("Forms/Back.dtd")));
    }
    doc().InitDefaults(&frame_, 1);
    doc().AddNewImage(0)->fileName = u"front.png";
    // The window's own page is saved too, so that there is a file to bring it back from once
    // another page has been read through the window.
    ASSERT_TRUE(SaveDesignFile(doc(), Wide("Forms/Front.dtd")));
    doc().DocumentPath = Wide("Forms/Front.dtd");
    frame_.m_JobWindow.document = &doc();

    CVplJob job;
    auto record = std::make_shared<_form_record>();
    // The record has a name but no document, unlike the one in
    // TheOtherPagesOfAJobBringTheirImages, and this is what makes the collector read the file.
    record->name = u"Back.dtd";
    job.formRecords.push_back(record);
    std::vector<ArchiveMember> members;
    CollectJobForArchive(doc(), job, u"", u"", members);
    // Taken back before the checks, so that a failure cannot leave the window pointing at the
    // test's document.
    frame_.m_JobWindow.document = nullptr;

    std::vector<std::string> paths;
    for (const ArchiveMember& member : members)
        paths.push_back(fs::relative(platform::ToOsPath(member.path), root_).string());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Images/back.png"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Images/front.png"), paths.end());
    // Reading Back.dtd goes through this same document, so its path shows whether the front page
    // was put back.
    EXPECT_EQ(platform::PathFileName(doc().DocumentPath), u"Front.dtd");
}

// The result tells whether a member was added. A path that differs only in case adds no second
// one. b.dtd is not on disk and is turned down until the last argument, false, waives that check,
// which makes two members in the end.
TEST_F(ProjectArchiveTest, MembersAreListedOnceAndOnlyWhenTheyExist)
{
    WriteFile("Forms/a.dtd", "d");
    std::vector<ArchiveMember> members;
    EXPECT_TRUE(AddArchiveMember(members, Wide("Forms/a.dtd"), 0));
    EXPECT_FALSE(AddArchiveMember(members, Wide("Forms/A.DTD"), 0));
    EXPECT_FALSE(AddArchiveMember(members, Wide("Forms/b.dtd"), 0));
    EXPECT_TRUE(AddArchiveMember(members, Wide("Forms/b.dtd"), 0, false));
    EXPECT_EQ(members.size(), 2u);
}

}  // namespace
