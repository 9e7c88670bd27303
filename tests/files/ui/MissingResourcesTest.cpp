// The missing-resources pass after a load: the four dialogs driven as a
// user would, what their OK changes, and the form read again with its data
// bound.

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "model/ProjectFolders.h"
#include "files/ui/CMissingResources.h"
#include "files/DesignFileFixture.h"
#include "model/MissingResources.h"
#include "platform/text/FixedField.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "view/ui/CLogoOrientation.h"
#include "fonts/FrameFontTables.h"
#include "platform/files/Path.h"
#include "resources/ui/CCharacterCellSize.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

using M = CMissingResources;

constexpr char kLiberation[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Each test queues scripts for the dialogs and message boxes it expects, then makes the call that
// opens them. The scripts run inside that call, so anything a lambda captures by reference must
// still be alive then.
class MissingResources : public DesignFileFixture {
protected:
    // The three project folders are made first, because PutPicture writes into Images and the
    // imports are expected to land in Data, Fonts and Images. The check is an EXPECT because a
    // fatal ASSERT cannot be used in a constructor.
    MissingResources() : session_(ui_)
    {
        for (const char* folder : {"Data", "Fonts", "Images"})
            std::filesystem::create_directories(Path(folder));
        EXPECT_TRUE(PutPicture("Images/picture.png"));
    }

    // Creates the parent folder first, since an ofstream does not make folders. Binary mode keeps
    // the bytes exact, and the temporary stream closes at the end of its statement, so the file is
    // complete on return.
    void Put(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Enters a missing resource by hand, so that a test can call ResolveMissingResources without
    // loading a form. The tests count on the dialog's rows following the order of these calls: the
    // first entry is row 0.
    void Missing(std::u16string_view name, int32_t kind, int32_t imageKind = 0)
    {
        s_MissingResources entry;
        platform::CopyToField(entry.name, name);
        entry.kind = kind;
        entry.imageKind = imageKind;
        Doc().MissingResources.Add(entry);
    }
    // Text of the message box at a zero-based index, in the order shown. at() throws if fewer
    // boxes were shown, so check the count first or call this only where a box is known to exist.
    std::string Box(size_t index) const { return platform::Utf16ToUtf8(ui_.MessageBoxes().at(index).request.text); }

    static CListCtrl& ListOf(platform::DialogDriver& d, UINT id) { return *d.Dialog().GetDlgItemAs<CListCtrl>(id); }
    // Row and column count from 0. The UTF-8 result can be compared with plain literals and reads
    // well in a failure message.
    static std::string Cell(platform::DialogDriver& d, UINT id, int row, int column)
    {
        return platform::Utf16ToUtf8(ListOf(d, id).GetItemText(row, column));
    }

    // Must stay declared before session_: members are constructed in this order and destroyed in
    // reverse, so the host exists before the session that is built on it and outlives it.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
};

// A form whose data file is not where it names it, opened in a view: the
// data dialog offers it, and the form is read again with the choice.
TEST_F(MissingResources, AMissingDataFileIsReplacedDroppedOrEndsTheLoad)
{
    enum class Act { Import, Remove, Cancel };
    // One round: what the user does, whether the load then succeeds, and the data file name the
    // reopened document must hold.
    struct Case {
        Act act;
        bool opens;
        const char16_t* dataFile;
    };
    // Lies outside the Data folder, so the load cannot find it there. One heading line and two
    // records give the record count of 2 checked below.
    Put("elsewhere/people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
    CView view;
    for (const Case c : {Case{Act::Import, true, u"people.csv"}, Case{Act::Remove, true, u""},
                         Case{Act::Cancel, false, u"absent.csv"}}) {
        // The Import round leaves its copy here, and each round must start without it. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(Path("Data/people.csv"));
        auto form = FreshDoc();
        AddEveryKind(*form);
        form->DataSettings.dataFileName = u"absent.csv";
        ASSERT_TRUE(form->OnSaveDocument(WidePath("data.dtd")));
        // This field belongs to the frame, which all rounds share, so the choice made in the
        // Import round would otherwise still be there in the next one.
        frame_.m_DataState.missingDataFileReplacement.clear();
        const CString source = WidePath("elsewhere/people.csv");
        // Only queued here; it runs when OnOpenDocument below opens the dialog. The PendingSteps
        // check afterwards proves that it did.
        ui_.OnDialog(CMissingResourcesData::IDD, [&](platform::DialogDriver& d) {
            EXPECT_EQ(d.Text(M::kDataFile), u"absent.csv");
            // The first 37 characters run up to and including the slash after the file name; the
            // rest of the caption is not compared.
            EXPECT_EQ(platform::Utf16ToUtf8(d.Dialog().GetWindowText()).substr(0, 37), "Assign Missing Resources - [data.dtd/");
            EXPECT_FALSE(d.IsEnabled(IDOK));
            switch (c.act) {
            case Act::Import:
                // OK follows the field in both directions: a path enables it, emptying the field
                // disables it again, and the path has to be typed once more before the click.
                d.Type(M::kDataImport, source);
                EXPECT_TRUE(d.IsEnabled(IDOK));
                d.Type(M::kDataImport, u"");
                EXPECT_FALSE(d.IsEnabled(IDOK));
                d.Type(M::kDataImport, source).Click(IDOK);
                break;
            case Act::Remove: d.Check(M::kDataRemove).Click(IDOK); break;
            case Act::Cancel: d.Click(IDCANCEL); break;
            }
        });
        // A new document, so that what is checked below comes from the saved file and not from the
        // form that wrote it.
        auto opened = FreshDoc();
        opened->SetFirstView(&view);
        EXPECT_EQ(opened->OnOpenDocument(WidePath("data.dtd")), c.opens);
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        // After Remove the name is empty; after Cancel the document still holds the name that was
        // not found.
        EXPECT_EQ(opened->DataSettings.dataFileName, c.dataFile);
        EXPECT_EQ(frame_.m_MissingResourcesDeclined, !c.opens);
        if (c.act == Act::Import) {
            // Copied into the form's data folder, opened and bound.
            EXPECT_TRUE(std::filesystem::exists(Path("Data/people.csv")));
            EXPECT_EQ(frame_.m_DataState.missingDataFileReplacement, u"people.csv");
            // Ann and Bob; the heading line is not counted as a record.
            EXPECT_EQ(opened->DataState.recordCount, 2);
            EXPECT_GE(opened->FindDataFieldIndexA("CITY"), 0);
            // The form was read twice. A count of 1 shows that the second read replaced the lines
            // of the first instead of adding to them.
            EXPECT_EQ(opened->ListOf<CFormLine>().GetCount(), 1);
        }
        if (!c.opens) {
            EXPECT_EQ(opened->ListOf<CFormLine>().GetCount(), 0);
        }
        // A declined pass leaves the unresolved data file in the list: 1 entry after Cancel, 0
        // after Import or Remove.
        EXPECT_EQ(opened->MissingResources.GetSize(), 0 + (c.opens ? 0 : 1));
        // The bound file is closed before the next round deletes it from the Data folder.
        opened->CloseDataFile();
        // The view is shared by all the rounds and outlives this document, so it is detached
        // before the document goes.
        opened->SetFirstView(nullptr);
    }
}

// An image file of a shown form that is nowhere in the project folders is
// offered: hidden it stays in the form, removed it leaves it, and with the
// pass declined the form opens without it.
TEST_F(MissingResources, AMissingImageIsHiddenRemovedOrDroppedByTheReadAgain)
{
    enum class Act { Hide, Remove, Cancel };
    // The expected state after opening. The saved form has two images, the one from AddEveryKind
    // and gone.png, so Hide gives 2 while Remove and Cancel give 1. In the exclusions a name in
    // brackets is hidden and a bare name is removed.
    struct Case {
        Act act;
        int images;
        CStringArray exclusions;
    };
    CView view;
    for (const Case& c : {Case{Act::Hide, 2, {u"[gone.png]"}}, Case{Act::Remove, 1, {u"gone.png"}},
                          Case{Act::Cancel, 1, {}}}) {
        auto form = FreshDoc();
        AddEveryKind(*form);
        form->AddNewImage(0)->fileName = u"gone.png";
        ASSERT_TRUE(form->OnSaveDocument(WidePath("images.dtd")));
        ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
            // The form's other image is found and gets no row. A failing ASSERT here leaves only
            // the lambda, not the whole test.
            ASSERT_EQ(ListOf(d, M::kImageList).GetItemCount(), 1);
            EXPECT_EQ(Cell(d, M::kImageList, 0, 0), "gone.png");
            d.ClickRow(M::kImageList, 0);
            switch (c.act) {
            // The Remove box alone hides the image; together with the Permanent box, as in the
            // next case, it takes the image out of the form.
            case Act::Hide: d.Check(M::kImageRemove).Click(IDOK); break;
            case Act::Remove: d.Check(M::kImagePermanent).Check(M::kImageRemove).Click(IDOK); break;
            case Act::Cancel: d.Click(IDCANCEL); break;
            }
        });
        auto opened = FreshDoc();
        opened->SetFirstView(&view);
        // True even for Cancel: unlike a missing data file, a missing image does not end the load.
        EXPECT_TRUE(opened->OnOpenDocument(WidePath("images.dtd")));
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        EXPECT_EQ(opened->ListOf<CFormImage>().GetCount(), c.images);
        EXPECT_EQ(opened->ResourceSubstitutions, c.exclusions);
        // Empty after Cancel as well, because the form read again no longer holds the image that
        // was missing.
        EXPECT_EQ(opened->MissingResources.GetSize(), 0);
        EXPECT_FALSE(frame_.m_MissingResourcesChecked);
        opened->SetFirstView(nullptr);
    }
}

// Drives the fonts dialog through a bad path, an early OK and two good imports, then checks where
// the font file was copied. The environment is changed on the way and must be put back for later
// tests.
TEST_F(MissingResources, FontsAreCheckedWhenTypedAndImportedFilesGoToTheFontsFolder)
{
    if (!std::filesystem::exists(kLiberation))
        GTEST_SKIP() << "fonts-liberation is not installed";
    Missing(u"Arial", kMissingFont);
    Missing(u"Courier", kMissingFont);
    // The imported font is installed for the user: here, under the test's folder.
    const char* keptDataHome = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv call
    // below.
    const std::string keptValue = keptDataHome ? keptDataHome : "";
    ::setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);
    // The destructor restores the variable however the test ends, an early return from a failed
    // check included. The flag tells a variable that was unset from one set to an empty text,
    // which the saved value alone cannot do.
    struct RestoreDataHome {
        bool had;
        std::string value;
        ~RestoreDataHome() { had ? (void)::setenv("XDG_DATA_HOME", value.c_str(), 1) : (void)::unsetenv("XDG_DATA_HOME"); }
    } restoreDataHome{keptDataHome != nullptr, keptValue};
    const CString font = platform::FromOsPath(kLiberation);
    ui_.OnDialog(CMissingResourcesFonts::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(M::kFontGroup), u"2 Missing Fonts");
        EXPECT_EQ(d.Text(CMissingResourcesFonts::kMissingFrom), GetFontsFolder(Doc(), false));
        // One key: checked three seconds later, not again when the field is left.
        d.Type(M::kFontImport, u"x");
        // Typing alone must not bring up the message; the check waits for the delay that Wait runs
        // through below.
        EXPECT_EQ(ui_.MessageBoxes().size(), 0u);
        d.Wait(3000);
        // Fatal, since Box(0) on the next line would throw if no box had been shown.
        ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
        EXPECT_EQ(Box(0), "Invalid font file : x");
        EXPECT_EQ(Cell(d, M::kFontList, 0, 3), "Not Assigned");
        d.Click(IDOK);  // rows unassigned: the dialog stays
        EXPECT_EQ(Box(1).substr(0, 45), "Please finish assigning missing resources or ");
        // A pasted path is checked at once; the file's face is the assignment.
        d.Type(M::kFontImport, font);
        EXPECT_EQ(Cell(d, M::kFontList, 0, 1), "Liberation Sans");
        EXPECT_EQ(Cell(d, M::kFontList, 0, 3), "Imported");
        // The same file may serve both rows. With the second one assigned no row is left open, so
        // this OK closes the dialog.
        d.ClickRow(M::kFontList, 1).Type(M::kFontImport, font).Click(IDOK);
    });
    // Answers for the two boxes raised inside the dialog, the invalid font file and the unfinished
    // assignment. They are queued before the call that shows them.
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    // Gives the form contents, so that the empty line list checked at the end means they were
    // dropped and not that there were none.
    AddEveryKind(Doc());
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("form.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    EXPECT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(Path("Fonts/LiberationSans-Regular.ttf")));
    EXPECT_TRUE(std::filesystem::exists(Path("xdg/fonts/LiberationSans-Regular.ttf")));
    EXPECT_FALSE(frame_.m_MissingResourcesDeclined);
    EXPECT_EQ(Doc().ListOf<CFormLine>().GetCount(), 0);  // read again by the caller
}

// Three rows end in three ways, and the exclusion list shows the result: a permanent removal adds
// the bare name, hiding adds the name in brackets, and an import adds nothing. A second pass is
// then cancelled on the same document.
TEST_F(MissingResources, ImagesAreRemovedHiddenOrImportedAndCancelKeepsTheExclusions)
{
    // Can be copied but not read as a picture, which is what brings up the one message box
    // answered below.
    Put("elsewhere/new.png", "not really a png");
    Missing(u"LOGO1", kMissingLogo);
    Missing(u"pic.png", kMissingImage, 19);
    Missing(u"chart.png", kMissingImage, 19);
    // An exclusion from before the pass: the new ones must be added after it, not replace it.
    Doc().ResourceSubstitutions = {u"old"};
    const CString picture = WidePath("elsewhere/new.png");
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(Cell(d, M::kImageList, 0, 2), "Logo");
        EXPECT_EQ(Cell(d, M::kImageList, 1, 4), "Portable Network Graphic");
        d.ClickRow(M::kImageList, 0).Check(M::kImagePermanent).Check(M::kImageRemove);
        EXPECT_EQ(Cell(d, M::kImageList, 0, 3), "Remove");
        // Remove unchecked again: back to a substitution by the Permanent box.
        d.Check(M::kImageRemove, false);
        EXPECT_EQ(Cell(d, M::kImageList, 0, 3), "Permanent");
        // The Permanent box is still checked from before, so this row ends as "Remove" and LOGO1
        // enters the list without brackets.
        d.Check(M::kImageRemove);
        d.ClickRow(M::kImageList, 1).Check(M::kImageRemove);
        EXPECT_EQ(Cell(d, M::kImageList, 1, 3), "Hide");
        d.ClickRow(M::kImageList, 2).Type(M::kImageImport, picture);
        // Column 1 shows the imported file's name without its folder and extension.
        EXPECT_EQ(Cell(d, M::kImageList, 2, 1), "new");
        EXPECT_EQ(Cell(d, M::kImageList, 2, 3), "Imported");
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);  // the copied file is no image to enter
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("form.dtd")));
    EXPECT_EQ(Doc().ResourceSubstitutions, (CStringArray{u"old", u"LOGO1", u"[pic.png]"}));
    // The copy stays in the Images folder even though it could not be entered as an image.
    EXPECT_TRUE(std::filesystem::exists(Path("Images/new.png")));

    // A change made in the dialog before Cancel must not reach the document, so the list is
    // compared with the same three names as before.
    ui_.OnDialog(CMissingResourcesImages::IDD, [](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Check(M::kImageRemove).Click(IDCANCEL);
    });
    EXPECT_FALSE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("form.dtd")));
    EXPECT_EQ(Doc().ResourceSubstitutions, (CStringArray{u"old", u"LOGO1", u"[pic.png]"}));
    EXPECT_TRUE(frame_.m_MissingResourcesDeclined);
}

// A copy abandoned before the dialog does not skip its rows, and the
// folder switches set aside while the rows are applied come back.
TEST_F(MissingResources, OkAppliesEveryRowAfterAnEarlierAbandonedCopyAndPutsTheFolderSwitchesBack)
{
    Missing(u"one.png", kMissingImage, 19);
    Missing(u"two.png", kMissingImage, 19);
    // Two bits, added to whatever FolderOptions holds. The check at the end masks with the same
    // value, so both must be set again, not just one.
    constexpr uint32_t kSwitches = kFolderFontsConfigured | kFolderDataConfigured;
    Doc().FolderOptions |= kSwitches;
    // Puts the document in the state an abandoned copy leaves behind; both rows must still be
    // applied.
    Doc().FileErrorStop = 1;
    ui_.OnDialog(CMissingResourcesImages::IDD, [](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Check(M::kImagePermanent).Check(M::kImageRemove);
        d.ClickRow(M::kImageList, 1).Check(M::kImagePermanent).Check(M::kImageRemove).Click(IDOK);
    });
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("form.dtd")));
    EXPECT_EQ(Doc().ResourceSubstitutions, (CStringArray{u"one.png", u"two.png"}));
    EXPECT_EQ(Doc().FolderOptions & kSwitches, kSwitches);
    EXPECT_EQ(Doc().KeepConfiguredFolders, 0);
}

// Fonts together with a data file open the combined dialog instead of one for a single kind. The
// font names are entered in neither ascending nor descending order, so each sort has to move rows.
TEST_F(MissingResources, AMixtureOpensTheCombinedDialogWhoseColumnsSort)
{
    Missing(u"beta", kMissingFont);
    Missing(u"Alpha", kMissingFont);
    Missing(u"gamma", kMissingFont);
    Missing(u"data.csv", kMissingDataFile);
    ui_.OnDialog(CMissingResources::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(M::kDataFile), u"data.csv");
        EXPECT_EQ(d.Text(M::kImageGroup), u"Missing Images");  // no rows: caption kept
        d.ClickColumn(M::kFontList, 0);
        // Joins the first and last of three rows. "Alpha" and "gamma" at the ends put "beta" in
        // the middle, so one comparison fixes the whole order.
        EXPECT_EQ(Cell(d, M::kFontList, 0, 0) + Cell(d, M::kFontList, 2, 0), "Alphagamma");
        d.ClickColumn(M::kFontList, 0);
        // A second click on the same column turns the order round.
        EXPECT_EQ(Cell(d, M::kFontList, 0, 0) + Cell(d, M::kFontList, 2, 0), "gammaAlpha");
        // None of the fonts has been assigned, so this column does not tell the rows apart, and
        // the order left by the previous sort must hold.
        d.ClickColumn(M::kFontList, 3);
        EXPECT_EQ(Cell(d, M::kFontList, 0, 0) + Cell(d, M::kFontList, 2, 0), "gammaAlpha");
        d.Click(IDCANCEL);
    });
    AddEveryKind(Doc());
    EXPECT_FALSE(ResolveMissingResources(Doc(), &frame_, 4, WidePath("form.dtd")));
    // Declining drops the contents that AddEveryKind had put in, just as an accepted pass does.
    EXPECT_EQ(Doc().ListOf<CFormLine>().GetCount(), 0);

    // An empty list opens the combined dialog too; OK applies nothing.
    Doc().MissingResources.RemoveAll();
    ui_.OnDialog(CMissingResources::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 0, WidePath("form.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
}

}  // namespace

namespace {

// A 24-bit BMP of 4 x 2 dots: black left half, white right half.
std::string MissingResourcesTinyBmp()
{
    std::string bmp = "BM";
    // Writes the low byte first, as BMP files need: 78 becomes 4E 00 00 00.
    auto put32 = [&bmp](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&bmp](uint16_t v) { bmp += static_cast<char>(v & 0xFF); bmp += static_cast<char>(v >> 8); };
    // File header: the total size of 78 bytes, a reserved field, and the offset of the dots, 54,
    // which is the 14 bytes of this header plus the 40 of the next.
    put32(54 + 24); put32(0); put32(54);
    // Information header: its own size, 4 by 2 dots, one plane, 24 bits, no compression and 24
    // bytes of dots. 11811 dots per metre is 300 per inch.
    put32(40); put32(4); put32(2); put16(1); put16(24); put32(0); put32(24); put32(11811); put32(11811); put32(0); put32(0);
    // A row is 4 dots of 3 bytes, 12 in all, already a multiple of four, so no padding is needed.
    // Both rows are alike, so the bottom-up row order of a BMP does not matter.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            bmp += std::string(3, x < 2 ? '\0' : '\xFF');
    return bmp;
}

// A picture imported for a missing logo opens a second dialog after the images dialog is
// confirmed. The test checks what that dialog proposes and that the logo's name reaches the
// document.
TEST_F(MissingResources, AnImageImportedForALogoIsBuiltWithTheChosenParameters)
{
    Put("elsewhere/badge.bmp", MissingResourcesTinyBmp());
    Missing(u"LOGO1", kMissingLogo);
    // A highlight-colour document offers its resource set's ink.
    frame_.ProgramFileFolder = frame_.UserFolder;
    // The three names set on the document below match this file: PRESS is its name, P its palette
    // and SIGNAL the ink it defines.
    Put("PRESS.ICF", "PALETTE = 'P'\n'SIGNAL' PCLRGB = {0,0,255};\n");
    Doc().ColourSettings.colorMode = kColorModeHighlight;
    Doc().InkCatalog.resourceCatalog = u"PRESS";
    Doc().InkCatalog.resourcePalette = u"P";
    Doc().InkCatalog.resourceInk = u"SIGNAL";
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(Cell(d, M::kImageList, 0, 2), "Logo");
        d.ClickRow(M::kImageList, 0).Type(M::kImageImport, WidePath("elsewhere/badge.bmp"));
        EXPECT_EQ(Cell(d, M::kImageList, 0, 3), "Imported");
        d.Click(IDOK);
    });
    // Set only inside the script, so the check after the call shows that the orientation dialog
    // really opened.
    bool asked = false;
    ui_.OnDialog(CLogoOrientation::IDD, [&](platform::DialogDriver& d) {
        asked = true;
        EXPECT_EQ(platform::Utf16ToUtf8(d.Dialog().GetDlgItemText(CLogoOrientation::kName)), "badge");
        // The script is registered for this dialog's IDD, so the cast names the real class and
        // gives access to its ink members.
        const auto& logo = static_cast<CLogoOrientation&>(d.Dialog());
        EXPECT_EQ(platform::Utf16ToUtf8(logo.m_inkCatalog + u"." + logo.m_palette + u"." + logo.m_ink), "PRESS.P.SIGNAL");
        d.Click(IDOK);
    });
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("form.dtd")));
    EXPECT_TRUE(asked);
    EXPECT_EQ(platform::FieldText(Doc().BuildingLogoName), u"badge");
    EXPECT_TRUE(Doc().ResourceNamesChanged);
    // The streamed text is evaluated only when the check fails, so Box(0) is not called on an
    // empty list.
    EXPECT_TRUE(ui_.MessageBoxes().empty()) << Box(0);
}

// The logo built from a picture leaves its text in its information file as
// the cells were confirmed: one cell keeps its one code, quotes, "!" and
// codes beyond ASCII are escaped, an inverse orientation writes each line
// last code first; with the conversion option off no file is written.
TEST_F(MissingResources, ALogoBuiltFromAPictureWritesItsTextBesideIt)
{
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(16, 2, 24), platform::kImageSuccess);
    picture.SetXResolution(300);  // kept at its size
    picture.SetYResolution(300);
    std::filesystem::create_directories(Path("elsewhere"));
    ASSERT_EQ(platform::SaveImageFile(picture, WidePath("elsewhere/badge.png"), platform::kFormatPng),
              platform::kImageSuccess);
    // With this preference on, the cell size dialog opens after the orientation dialog, and the
    // third script below depends on it.
    frame_.m_Preferences.OptionWords[2] |= Preferences::kConfirmCellSizes;
    const CString images = GetImagesFolder(Doc(), false);
    const std::string info = platform::ToOsPath(platform::JoinPath(images, u"badge.AUX"));
    const std::string logo = platform::ToOsPath(platform::JoinPath(images, u"badge.LGP"));
    struct Case {
        int orientation;
        const char16_t* startingCell;
        const char16_t* width;  // empty: as proposed, one cell
        const char16_t* height;
        bool option;
        const char* written;  // null: no file
    };
    // The picture is 16 by 2 dots, so width 8 gives two cells. From "!" they are ! and ", and only
    // the ! is doubled. With height 1 there are two lines of two: & ' and ( ), each written
    // backwards, with the quote doubled, as '''&' and ')('. From FE the codes are FE and FF,
    // written as !FF!FE.
    const Case cases[] = {
        {0, u"A", u"", u"", true, "LOGOTEXT='A'\n"},
        {1, u"!", u"8", u"", true, "LOGOTEXT='!!\"'\n"},
        {2, u"&", u"8", u"1", true, "LOGOTEXT='''&', ')('\n"},
        {3, u"\u00FE", u"8", u"", true, "LOGOTEXT='!FF!FE'\n"},
        {0, u"A", u"", u"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? c.written : "option off");
        // Files left by the round before would mislead: an old information file would fail the
        // option-off case, and an old logo would pass the exists check without a new one being
        // built.
        std::filesystem::remove(info);
        std::filesystem::remove(logo);
        // A reference into the frame's tables, so the next line changes the setting itself, and
        // only this one bit of it.
        uint32_t& options = frame_.m_FontTables.conversion.options.optionWord;
        options = c.option ? options | kConversionWriteInfoFiles : options & ~kConversionWriteInfoFiles;
        Doc().MissingResources.RemoveAll();
        Missing(u"LOGO1", kMissingLogo);
        // The three scripts follow the order in which the dialogs open: images, orientation, cell
        // size. All three must be used up in every round, with the option off too.
        ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
            d.ClickRow(M::kImageList, 0).Type(M::kImageImport, WidePath("elsewhere/badge.png")).Click(IDOK);
        });
        ui_.OnDialog(CLogoOrientation::IDD, [&](platform::DialogDriver& d) {
            d.Select(CLogoOrientation::kOrientation, c.orientation).Click(IDOK);
        });
        ui_.OnDialog(CCharacterCellSize::IDD, [&](platform::DialogDriver& d) {
            d.Type(CCharacterCellSize::kStartingCell, c.startingCell);
            // An empty text starts with a zero character, so the field is left alone and keeps the
            // proposed size.
            if (*c.width)
                d.Type(CCharacterCellSize::kWidth, c.width);
            if (*c.height)
                d.Type(CCharacterCellSize::kHeight, c.height);
            d.Click(IDOK);
        });
        EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("form.dtd")));
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        EXPECT_TRUE(ui_.MessageBoxes().empty()) << Box(0);
        EXPECT_TRUE(std::filesystem::exists(logo));
        std::ifstream in(info, std::ios::binary);
        // Opening for reading does not create a file, so a closed stream means that none was
        // written.
        EXPECT_EQ(in.is_open(), c.written != nullptr);
        if (c.written)
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.written);
    }
}

// A file imported under another name in the images-only dialog is noted for
// the form's next read, which then finds the image; one imported under the
// missing name is not noted, and closing the form forgets the list.
TEST_F(MissingResources, AnImageImportedUnderAnotherNameIsFoundWhenTheFormIsReadAgain)
{
    std::filesystem::create_directories(Path("elsewhere"));
    ASSERT_TRUE(PutPicture("elsewhere/new.png"));
    // Differs from the missing pic.png only in the case of one letter and must count as the same
    // name, so it is not noted.
    ASSERT_TRUE(PutPicture("elsewhere/Pic.png"));
    Missing(u"chart.png", kMissingImage, 19);
    Missing(u"pic.png", kMissingImage, 19);
    // An entry from earlier, for chart.png in other case. The import of new.png for chart.png must
    // neither add a second entry nor change this path.
    frame_.m_ImportedImageNames = {{u"CHART.png", u"/kept/first.png"}};
    const CString picture = WidePath("elsewhere/new.png");
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Type(M::kImageImport, picture);
        d.ClickRow(M::kImageList, 1).Type(M::kImageImport, WidePath("elsewhere/Pic.png"));
        d.Click(IDOK);
    });
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("form.dtd")));
    // A name listed already keeps its first path.
    using Names = std::vector<std::pair<CString, CString>>;
    EXPECT_EQ(frame_.m_ImportedImageNames, (Names{{u"CHART.png", u"/kept/first.png"}}));

    // A second form with one missing image.
    frame_.m_ImportedImageNames.clear();
    Doc().MissingResources.RemoveAll();
    Missing(u"chart.png", kMissingImage, 19);
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Type(M::kImageImport, picture).Click(IDOK);
    });
    EXPECT_TRUE(ResolveMissingResources(Doc(), &frame_, 1, WidePath("form.dtd")));
    // Pairs the missing name with the full path the user typed, not with the copy in the Images
    // folder.
    EXPECT_EQ(frame_.m_ImportedImageNames, (Names{{u"chart.png", picture}}));

    CView view;
    auto form = FreshDoc();
    // The form still asks for chart.png, which was imported only as new.png, so the load can find
    // it only through the noted pair.
    form->AddNewImage(0)->fileName = u"chart.png";
    ASSERT_TRUE(form->OnSaveDocument(WidePath("chart.dtd")));
    auto opened = FreshDoc();
    opened->SetFirstView(&view);
    EXPECT_TRUE(opened->OnOpenDocument(WidePath("chart.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);  // no dialog: the image was found
    EXPECT_EQ(opened->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(opened->MissingResources.GetSize(), 0);
    EXPECT_TRUE(opened->OnCloseDocument());
    EXPECT_TRUE(frame_.m_ImportedImageNames.empty());
    opened->SetFirstView(nullptr);
}

}  // namespace
