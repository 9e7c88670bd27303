// Missing fonts and images resolved with two open records of one design:
// the choices reach both records' resource sets, temporary ones marked, and
// the design reads again with nothing missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CViewFile.h"
#include "model/doc_color_table.h"
#include "model/LookupResourceName.h"
#include "files/DesignFileFixture.h"
#include "files/MissingResourceAliases.h"
#include "model/MissingResources.h"
#include "files/ui/CMissingResources.h"
#include "model/CFormImage.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "model/Dictionary_record.h"
#include "resources/FontAliases.h"
#include "resources/FontEntries.h"
#include "resources/SavePictureAsLogo.h"
#include "files/ImportLogoResource.h"
#include "model/alias_family_record.h"
#include "resources/GraphicNames.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "model/graphic_name_record.h"
#include "fonts/FrameFontTables.h"
#include "model/font_record.h"
#include "fonts/ui/CAssignFont.h"

namespace {

using M = CMissingResources;

// Opens three documents in one frame: Doc() and second_, whose header names differ only in case
// and so count as one design, and other_ of another design. Each gets the graphic Seal, a
// landscape font Helvetica and a portrait logo Crest to substitute with. Missing resources are
// entered on Doc() alone; a choice made in the dialog has to reach second_ as well and must not
// touch other_.
class MissingResourceAliases : public DesignFileFixture {
protected:
    MissingResourceAliases() : session_(ui_)
    {
        for (const char* folder : {"Data", "Fonts", "Images", "elsewhere"})
            std::filesystem::create_directories(Path(folder));
        second_ = FreshDoc();
        other_ = FreshDoc();
        for (auto [doc, header] : {std::pair{&Doc(), u"CARDS"}, std::pair{second_.get(), u"cards"},
                                   std::pair{other_.get(), u"LETTERS"}}) {
            doc->HeaderStrings[0] = header;
            frame_.AddOpenDocument(doc);
            AddGraphicName(*doc, u"Seal", WidePath("Images/seal.png"), 19, 0, {10, 10, 300}, 4);
            // Each name record is entered for one variant of its font record, Helvetica in the
            // landscape slot and Crest in the portrait one, so lookups can tell which slot
            // answered.
            font_record* font = AppendNewFontRecord(*doc);
            font->flags |= kFontLandscape | kFontPrinterTemplate;
            font->variants[VariantLandscape].nameRecord =
                AddDictionaryName(*doc, u"Helvetica", kDictFont, 0, false, false, true, false, 0, font);
            font_record* crest = AppendNewFontRecord(*doc);
            crest->flags |= kFontLogo | kFontPortrait;
            crest->variants[VariantPortrait].nameRecord =
                AddDictionaryName(*doc, u"Crest", kDictLogo, 1, false, false, true, false, 0, crest);
            // The additions above are not what the tests look for; from here on a true flag comes
            // from the code under test.
            doc->Fonts.resourceSetChanged = false;
        }
    }
    ~MissingResourceAliases() override
    {
        // second_ and other_ are destroyed after this body, so the frame has to forget them while
        // they still exist.
        for (CDravikDoc* doc : {&Doc(), second_.get(), other_.get()})
            frame_.RemoveOpenDocument(doc);
    }

    // Enters one missing resource directly, so a test can call ResolveMissingResources without
    // reading a design. Fonts and logos are entered with an image kind of 0.
    void Missing(std::u16string_view name, int32_t kind, int32_t imageKind = 0)
    {
        s_MissingResources entry;
        platform::CopyToField(entry.name, name);
        entry.kind = kind;
        entry.imageKind = imageKind;
        Doc().MissingResources.Add(entry);
    }
    // A failed assertion ends only this helper, not the calling test, which then goes on without
    // the file.
    void WritePng(const std::string& name)
    {
        platform::RasterImage image;
        ASSERT_EQ(image.Create(4, 3, 24), platform::kImageSuccess);
        ASSERT_EQ(platform::SaveImageFile(image, WidePath(name), platform::kFormatPng), platform::kImageSuccess);
    }
    // Walks the graphic's own alias list instead of looking the alias up by name, so a hit proves
    // that it hangs on that graphic and gives access to its flags. Null means either no such
    // graphic or no such alias on it.
    static const Dictionary_record* AliasOf(OrvexDoc_struct& doc, std::u16string_view graphic,
                                            std::u16string_view alias)
    {
        graphic_name_record* record = FindImageNameRecord(doc, nullptr, graphic, 0);
        if (!record)
            return nullptr;
        for (const Dictionary_record* entry : record->aliases)
            if (entry->Name() == alias)
                return entry;
        return nullptr;
    }

    // Declared before session_ because members are built in this order, so the host exists when
    // the session takes it.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    std::unique_ptr<CDravikDoc> second_;
    std::unique_ptr<CDravikDoc> other_;
};

// The description is a name followed by size and style in parentheses. The function cuts the text
// it is given down to the name and returns the rest, with the size in hundredths: "Arial (12,
// Bold-Italic)" leaves Arial with size 1200, weight 10 and italic 1. Without a style the weight is
// 7, without a size the size is 0.
TEST(FontDescriptions, ParseIntoNameSizeWeightAndItalic)
{
    struct Case {
        const char16_t* text;
        const char16_t* name;
        uint16_t size;
        int weight;
        int italic;
    };
    for (const Case c : {Case{u"Arial (12, Bold-Italic)", u"Arial", 1200, 10, 1}, Case{u"Arial", u"Arial", 0, 7, 0},
                         Case{u"Univers  (9, Light)", u"Univers", 900, 4, 0}, Case{u"Times (10, Italic)", u"Times", 1000, 7, 1},
                         Case{u"Times (10,Regular)", u"Times", 1000, 7, 0}, Case{u"Times (8)", u"Times", 800, 7, 0}}) {
        CString text = c.text;
        const FontDescription d = ParseFontDescription(text);
        EXPECT_EQ(text, c.name) << platform::ToOsPath(c.text);
        EXPECT_EQ(d.size, c.size) << platform::ToOsPath(c.text);
        EXPECT_EQ(d.weight, c.weight) << platform::ToOsPath(c.text);
        EXPECT_EQ(d.italic, c.italic) << platform::ToOsPath(c.text);
    }
    // Nothing stands before this parenthesis, so cutting would leave an empty name; the text is
    // returned whole.
    EXPECT_EQ(CutAtParenthesis(u"(12)"), u"(12)");
}

// Two bits cover four orientations, and both are clear for landscape. An empty name gives the same
// result as Landscape, so a caller cannot tell the two apart by the bits.
TEST(FontDescriptions, OrientationNamesOfEitherSpellingGiveTheirBits)
{
    struct Case {
        const char16_t* name;
        bool portrait;
        bool inverse;
    };
    for (const Case c : {Case{u"Landscape", false, false}, Case{u"Portrait", true, false},
                         Case{u"Inverse Landscape", false, true}, Case{u"Inv-Landscape", false, true},
                         Case{u"Inverse Portrait", true, true}, Case{u"Inv-Portrait", true, true}, Case{u"", false, false}}) {
        const AliasOrientationBits bits = OrientationBitsOfName(c.name);
        EXPECT_EQ(bits.portrait, c.portrait) << platform::ToOsPath(c.name);
        EXPECT_EQ(bits.inverse, c.inverse) << platform::ToOsPath(c.name);
    }
}

// Row 0 becomes a permanent alias of Seal, row 1 a temporary one and row 2 an imported file. The
// count 3 passed to the resolver matches the three entries. The outcomes are checked in both
// records of the design, and then the document of the other design is checked to be untouched.
TEST_F(MissingResourceAliases, ImagesAreSubstitutedAndImportedInEveryRecordOfTheDesign)
{
    WritePng("elsewhere/fresh.png");
    Missing(u"gone.png", kMissingImage, 19);
    Missing(u"brief.png", kMissingImage, 19);
    Missing(u"old.png", kMissingImage, 19);
    const CString fresh = WidePath("elsewhere/fresh.png");
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        // Showing an unassigned row clears the Permanent box.
        d.ClickRow(M::kImageList, 0).Check(M::kImagePermanent).Select(M::kImageSubstitute, u"Seal");
        // The Permanent box is not ticked for this row, which is why its alias is temporary.
        d.ClickRow(M::kImageList, 1).Select(M::kImageSubstitute, u"Seal");
        d.ClickRow(M::kImageList, 2).Type(M::kImageImport, fresh);
        auto& list = *d.Dialog().GetDlgItemAs<CListCtrl>(M::kImageList);
        // Read before OK, because the list exists only while the dialog is open.
        EXPECT_EQ(list.GetItemText(0, 3), u"Permanent");
        EXPECT_EQ(list.GetItemText(1, 3), u"Temporary");
        EXPECT_EQ(list.GetItemText(2, 3), u"Imported");
        d.Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);

    for (CDravikDoc* record : {&Doc(), second_.get()}) {
        const Dictionary_record* permanent = AliasOf(*record, u"Seal", u"gone.png");
        ASSERT_TRUE(permanent);
        EXPECT_FALSE(permanent->flags & kDictTemporaryAlias);
        const Dictionary_record* temporary = AliasOf(*record, u"Seal", u"brief.png");
        ASSERT_TRUE(temporary);
        EXPECT_TRUE(temporary->flags & kDictTemporaryAlias);
        EXPECT_TRUE(record->Fonts.resourceSetChanged);
        // The imported file is a graphic of its own name, reached by the missing one.
        graphic_name_record* imported = FindImageNameRecord(*record, nullptr, u"fresh", 0);
        ASSERT_TRUE(imported);
        EXPECT_EQ(imported->fileName, WidePath("Images/fresh.png"));
        // The sizes are kept in the reverse order of the picture's creation: Create(4, 3, 24)
        // gives 3 and then 4.
        EXPECT_EQ(imported->sizes[0], 3);
        EXPECT_EQ(imported->sizes[1], 4);
        // The missing old.png answers to old and leads to the same record as fresh, so no second
        // graphic was made for it.
        EXPECT_EQ(FindImageNameRecord(*record, nullptr, u"old", 0), imported);
    }
    EXPECT_FALSE(FindImageNameRecord(*other_, nullptr, u"fresh", 0));
    EXPECT_FALSE(AliasOf(*other_, u"Seal", u"gone.png"));
    EXPECT_FALSE(other_->Fonts.resourceSetChanged);
    EXPECT_TRUE(std::filesystem::exists(Path("Images/fresh.png")));
}

TEST_F(MissingResourceAliases, AnImportedGraphicKeepsItsFormatCodeAndTheInkOfAHighlightDocument)
{
    WritePng("Images/plain.png");
    WritePng("Images/inked.png");
    ImportImageResource(Doc(), WidePath("Images/plain.png"), WidePath("Images/plain"), u"plain", u"", 19, 4, false,
                        false);
    const graphic_name_record* plain = FindImageNameRecord(Doc(), nullptr, u"plain", 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->value, 4u);
    EXPECT_STREQ(plain->colour, "") << "a monochrome document names no ink";

    DocumentColourSettings& colours = Doc().ColourSettings;
    // Set only after the first import, so one document shows both cases: without a highlight ink
    // the colour stays empty, with one it is catalog, palette and ink joined by dots.
    colours.colorMode = kColorModeHighlight;
    platform::CopyToField(colours.defaultCatalog, u"PANTONE");
    platform::CopyToField(colours.defaultPalette, u"SOLID");
    platform::CopyToField(colours.defaultInk, u"RED");
    ImportImageResource(Doc(), WidePath("Images/inked.png"), WidePath("Images/inked"), u"inked", u"", 19, 0, false,
                        true);
    for (CDravikDoc* record : {&Doc(), second_.get()}) {
        const graphic_name_record* inked = FindImageNameRecord(*record, nullptr, u"inked", 0);
        ASSERT_TRUE(inked);
        EXPECT_EQ(inked->value, 0u);
        EXPECT_STREQ(inked->colour, "PANTONE.SOLID.RED");
    }
}

// A logo can serve for a missing image as well as for a missing logo. Both names become aliases of
// Crest in the variant that holds its name, the portrait one, in the order of the rows: LOGO1
// first and permanent, stamp.png second and temporary.
TEST_F(MissingResourceAliases, ALogoSubstituteTakesTheAliasInItsOwnSlot)
{
    Missing(u"LOGO1", kMissingLogo);
    Missing(u"stamp.png", kMissingImage, 19);
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Check(M::kImagePermanent).Select(M::kImageSubstitute, u"Crest");
        d.ClickRow(M::kImageList, 1).Select(M::kImageSubstitute, u"Crest").Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    for (CDravikDoc* record : {&Doc(), second_.get()}) {
        ResourceNameOrientation orientation;
        font_record* crest = LookupResourceName(*record, u"Crest", orientation, 0, true);
        ASSERT_TRUE(crest);
        for (const char16_t* alias : {u"LOGO1", u"stamp.png"}) {
            ResourceNameOrientation found;
            EXPECT_EQ(LookupResourceName(*record, alias, found, 0, true), crest) << platform::ToOsPath(alias);
            EXPECT_TRUE(found.bit0 && !found.bit1) << "the portrait slot";
        }
        const std::vector<Dictionary_record*>& aliases = crest->variants[VariantPortrait].aliases;
        ASSERT_EQ(aliases.size(), 2u);
        EXPECT_FALSE(aliases[0]->flags & kDictTemporaryAlias);
        EXPECT_TRUE(aliases[1]->flags & kDictTemporaryAlias);
        EXPECT_TRUE(record->Fonts.resourceSetChanged);
    }
    ResourceNameOrientation orientation;
    EXPECT_FALSE(LookupResourceName(*other_, u"LOGO1", orientation, 0, true));
}

TEST_F(MissingResourceAliases, AliasesRefusedWhileTheChoicesAreAppliedAreShownFromTheListing)
{
    // The same refusal takes two paths: Doc() is in listing mode, so its message goes to the
    // listing, while second_ is not and shows a message box. Hence one queued answer for the box
    // and one handler for the listing viewer.
    Doc().StateFlags |= kDocListingMode;  // as while the design is read
    // The fixture already defines Helvetica as a font, so the graphic Seal cannot take it as an
    // alias.
    Missing(u"Helvetica", kMissingImage, 19);
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kImageList, 0).Select(M::kImageSubstitute, u"Seal").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);  // the other record of the design is not being read
    CString shown;
    ui_.OnDialog(CViewFile::IDD, [&](platform::DialogDriver& d) {
        const auto& viewer = static_cast<CViewFile&>(d.Dialog());
        for (int i = 0; i < viewer.m_List.GetCount(); ++i)
            shown += viewer.m_List.GetText(i) + u"\n";
        d.Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 1, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    EXPECT_NE(shown.find(u"Alias name 'Helvetica' defined previously; ignored"), CString::npos)
        << platform::ToOsPath(shown);
    EXPECT_FALSE(Doc().ErrorListingFile) << "closed before it is shown";
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
}

TEST_F(MissingResourceAliases, AnImportUnderAnotherNameMarksTheDocumentsNamesChanged)
{
    WritePng("elsewhere/fresh.png");
    struct Case {
        const char16_t* missing;
        bool changed;
    };
    // The first two names match the imported graphic fresh once extension and case are set aside;
    // old.png does not, and it is the only one that sets the flag.
    for (const Case c : {Case{u"fresh.png", false}, Case{u"FRESH", false}, Case{u"old.png", true}}) {
        // The same document serves all three rounds, so the list and the flag of the round before
        // are cleared.
        Doc().MissingResources.SetSize(0);
        Doc().ResourceNamesChanged = 0;
        Missing(c.missing, kMissingImage, 19);
        ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
            d.ClickRow(M::kImageList, 0).Type(M::kImageImport, WidePath("elsewhere/fresh.png")).Click(IDOK);
        });
        ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 1, WidePath("cards.dtd")));
        EXPECT_EQ(Doc().ResourceNamesChanged != 0, c.changed) << platform::ToOsPath(c.missing);
    }
    EXPECT_EQ(ui_.PendingSteps(), 0u);
}

// Goes the whole way through files: a form naming two unknown images is saved, Doc() opens it and
// answers the dialog, and second_ then opens the same file without one. That works only because
// the choices were carried over to the second record's resources.
TEST_F(MissingResourceAliases, TheDesignReadsAgainWithNothingMissing)
{
    // The fixture enters Seal without its file; here the file is written, because this design is
    // really read.
    WritePng("Images/seal.png");
    WritePng("elsewhere/fresh.png");
    auto form = FreshDoc();
    for (const char16_t* name : {u"gone.png", u"old.png"})
        form->AddNewImage(0)->fileName = name;
    ASSERT_TRUE(form->OnSaveDocument(WidePath("cards.dtd")));

    CView view;
    Doc().SetFirstView(&view);
    ui_.OnDialog(CMissingResourcesImages::IDD, [&](platform::DialogDriver& d) {
        // A failed assertion leaves the handler before OK is pressed, so nothing is assigned from
        // the wrong rows.
        ASSERT_EQ(d.Dialog().GetDlgItemAs<CListCtrl>(M::kImageList)->GetItemCount(), 2);
        d.ClickRow(M::kImageList, 0).Check(M::kImagePermanent).Select(M::kImageSubstitute, u"Seal");
        d.ClickRow(M::kImageList, 1).Type(M::kImageImport, WidePath("elsewhere/fresh.png")).Click(IDOK);
    });
    EXPECT_TRUE(Doc().OnOpenDocument(WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    Doc().SetFirstView(nullptr);

    // The other record of the design opens the file with both images found.
    second_->SetFirstView(&view);
    // Cleared so that the second open makes its own check; a check remembered from the first could
    // leave the list empty for the wrong reason.
    frame_.m_MissingResourcesChecked = false;
    EXPECT_TRUE(second_->OnOpenDocument(WidePath("cards.dtd")));
    EXPECT_EQ(second_->MissingResources.GetSize(), 0);
    EXPECT_EQ(second_->ListOf<CFormImage>().GetCount(), 2);
    EXPECT_TRUE(ui_.Dialogs().size() == 1u);
    second_->SetFirstView(nullptr);
}

// Both missing names go to Helvetica, so they share one alias family per record, with two members
// in row order. The first keeps the Permanent setting the dialog offers, the second has it taken
// away, and only the second member carries the temporary flag.
TEST_F(MissingResourceAliases, FontsBecomeAliasesOfTheSubstituteInEveryRecord)
{
    Missing(u"Arial", kMissingFont);
    Missing(u"Courier", kMissingFont);
    ui_.OnDialog(CMissingResourcesFonts::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kFontList, 0).Select(M::kFontSubstitute, u"Helvetica");
        d.ClickRow(M::kFontList, 1).Check(M::kFontPermanent, false).Select(M::kFontSubstitute, u"Helvetica");
        d.Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("cards.dtd")));
    for (CDravikDoc* record : {&Doc(), second_.get()}) {
        ResourceNameOrientation orientation;
        font_record* helvetica = LookupResourceName(*record, u"Helvetica", orientation, 0, false);
        ASSERT_TRUE(helvetica);
        EXPECT_EQ(LookupResourceName(*record, u"Arial", orientation, 0, false), helvetica);
        EXPECT_EQ(LookupResourceName(*record, u"Courier", orientation, 0, false), helvetica);
        EXPECT_TRUE(record->Fonts.resourceSetChanged);
        // The second name of the same size and style joins the entry the
        // first made, which the new one replaces.
        ASSERT_EQ(record->Fonts.aliasFamilies.size(), 1u);
        const alias_family_record& entry = *record->Fonts.aliasFamilies.front();
        ASSERT_EQ(entry.members.size(), 2u);
        EXPECT_FALSE(entry.members[0]->flags & kDictTemporaryAlias);
        EXPECT_TRUE(entry.members[1]->flags & kDictTemporaryAlias);
        // The shared entry is found under the substitute's name; with 1 in place of the first 0
        // nothing matches, so the aliases made no entry for that value.
        EXPECT_EQ(FindFontEntry(*record, u"Helvetica", 0, 0, 7, false, 277), &entry);
        EXPECT_FALSE(FindFontEntry(*record, u"Helvetica", 1, 0, 7, false, 277));
    }
    ResourceNameOrientation orientation;
    EXPECT_FALSE(LookupResourceName(*other_, u"Arial", orientation, 0, false));
}

TEST_F(MissingResourceAliases, AFontNameTheSetDefinedComesOutOfItsFamilyAndALogoTakesItInItsSlot)
{
    // "Univers" is defined (its file is what went missing); "Badge" is a font
    // name whose substitute is a logo.
    for (CDravikDoc* doc : {&Doc(), second_.get()}) {
        font_record* univers = AppendNewFontRecord(*doc);
        univers->flags |= kFontLandscape | kFontPrinterTemplate;
        univers->variants[VariantLandscape].nameRecord =
            AddDictionaryName(*doc, u"Univers", kDictFont, 0, false, false, true, false, 0, univers);
        doc->Fonts.resourceSetChanged = false;
    }
    Missing(u"Univers", kMissingFont);
    Missing(u"Badge", kMissingFont);
    ui_.OnDialog(CMissingResourcesFonts::IDD, [&](platform::DialogDriver& d) {
        // The box offers fonts, not logos; a logo's name typed in is refused.
        CComboBox& box = *d.Dialog().GetDlgItemAs<CComboBox>(M::kFontSubstitute);
        EXPECT_GE(box.FindStringExact(-1, u"Helvetica"), 0);
        EXPECT_LT(box.FindStringExact(-1, u"Crest"), 0);
        d.ClickRow(M::kFontList, 0).Check(M::kFontPermanent, false).Select(M::kFontSubstitute, u"Helvetica");
        // A font is picked first so that the row has an assignment; the logo's name then replaces
        // only the text in its second column.
        d.ClickRow(M::kFontList, 1).Check(M::kFontPermanent, true).Select(M::kFontSubstitute, u"Helvetica");
        // The logo is set as the second row's substitute as a file would leave it.
        d.Dialog().GetDlgItemAs<CListCtrl>(M::kFontList)->SetItemText(1, 1, u"Crest");
        d.Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    for (CDravikDoc* record : {&Doc(), second_.get()}) {
        ResourceNameOrientation orientation;
        font_record* helvetica = LookupResourceName(*record, u"Helvetica", orientation, 0, false);
        EXPECT_EQ(LookupResourceName(*record, u"Univers", orientation, 0, false), helvetica);
        EXPECT_TRUE(record->Fonts.resourceSetChanged) << "the family lost a name";
        font_record* crest = LookupResourceName(*record, u"Crest", orientation, 0, true);
        ASSERT_TRUE(crest);
        ASSERT_EQ(crest->variants[VariantPortrait].aliases.size(), 1u);
        EXPECT_EQ(crest->variants[VariantPortrait].aliases[0]->Name(), u"Badge");
        // The name was missing as a font but is entered with the logo's alias kind, following its
        // owner.
        EXPECT_EQ(crest->variants[VariantPortrait].aliases[0]->Kind(), kDictLogoAlias);
    }
}

// A substitute marked as scalable brings up a second dialog from within the Select call. Its
// handler runs before Select returns, which is why the row can be read straight after and already
// shows "Helvetica (12, Bold)".
TEST_F(MissingResourceAliases, AScalableSubstituteAsksForSizeStyleAndOrientation)
{
    ResourceNameOrientation orientation;
    LookupResourceName(Doc(), u"Helvetica", orientation, 0, false)->flags |= kFontPrinterTemplate | kFontTrueTypeSubstitute;
    Missing(u"Arial", kMissingFont);
    CString assigned, turned, shownSubstitute;
    ui_.OnDialog(CMissingResourcesFonts::IDD, [&](platform::DialogDriver& d) {
        d.ClickRow(M::kFontList, 0).Select(M::kFontSubstitute, u"Helvetica");
        CListCtrl& list = *d.Dialog().GetDlgItemAs<CListCtrl>(M::kFontList);
        assigned = list.GetItemText(0, 1);
        turned = list.GetItemText(0, 2);
        d.Click(IDOK);
    });
    ui_.OnDialog(CAssignFont::IDD, [&](platform::DialogDriver& d) {
        // The field shows the missing name, not the font that takes its place.
        shownSubstitute = d.Dialog().GetDlgItemText(CAssignFont::kSubstituteEdit);
        d.Type(CAssignFont::kSizeEdit, u"12").Select(CAssignFont::kStyleList, u"Bold").Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 2, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    EXPECT_EQ(shownSubstitute, u"Arial");
    EXPECT_EQ(assigned, u"Helvetica (12, Bold)");
    EXPECT_EQ(turned, u"Landscape");
    EXPECT_TRUE(LookupResourceName(Doc(), u"Arial", orientation, 0, false));
}

// The 32 entries A0 to A31 fill the list, and A32 is the first one too many. A3 is already in the
// list and is answered as Listed even though the list is full, without a message, so the two boxes
// come from Seal and A32 alone.
TEST_F(MissingResourceAliases, AnAliasDefinedBeforeOrOneTooManyIsRefusedAndListed)
{
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);  // the two refusals are listed
    std::vector<Dictionary_record*> aliases;
    graphic_name_record* seal = FindImageNameRecord(Doc(), nullptr, u"Seal", 0);
    // Seal is the graphic's own name, so it cannot be its alias too. The list stays empty, leaving
    // room for all 32 below.
    EXPECT_EQ(AddFontAlias(Doc(), u"Seal", false, false, aliases, kDictGraphicAlias, seal),
              FontAliasResult::DefinedBefore);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(AddFontAlias(Doc(), platform::Format(u"A%d", i), false, false, aliases, kDictGraphicAlias, seal),
                  FontAliasResult::Added);
    EXPECT_EQ(AddFontAlias(Doc(), u"A32", false, false, aliases, kDictGraphicAlias, seal), FontAliasResult::TooMany);
    EXPECT_EQ(AddFontAlias(Doc(), u"A3", false, false, aliases, kDictGraphicAlias, seal), FontAliasResult::Listed);
    EXPECT_EQ(aliases.size(), 32u);
    ASSERT_EQ(ui_.MessageBoxes().size(), 2u);
    EXPECT_EQ(platform::ToOsPath(ui_.MessageBoxes()[0].request.text), "Alias name 'Seal' defined previously; ignored");
}

// Makes a logo file first, then imports that file with a second name. The import returns the name
// the logo is known by, and both it and Emblem must lead to one record.
TEST_F(MissingResourceAliases, ALogoImportedUnderAnotherNameAnswersToIt)
{
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(40, 20, 1), platform::kImageSuccess);
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(Doc(), u"Badge", picture, picture.Width(), picture.Height(), 0, 0);
    ASSERT_TRUE(saved);
    // Saving the logo may have set the flag, so it is cleared to show that the import sets it.
    Doc().Fonts.resourceSetChanged = false;
    const CString name = ImportLogoResource(Doc(), saved->path, 1, u"Emblem");
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(Doc().Fonts.resourceSetChanged);
    ResourceNameOrientation slot;
    font_record* logo = LookupResourceName(Doc(), name, slot, 0, true);
    ASSERT_TRUE(logo);
    EXPECT_EQ(LookupResourceName(Doc(), u"Emblem", slot, 0, true), logo);
    // The same file is accepted with 1 and refused with 5; an empty name is how the refusal is
    // reported.
    EXPECT_TRUE(ImportLogoResource(Doc(), saved->path, 5, u"Other").empty()) << "a kind the logo code cannot use";
}

TEST_F(MissingResourceAliases, AnInstalledFontChosenForAPrinterFontServesItsWholeFamily)
{
    // The test depends on a font of the machine it runs on, so it is skipped, not failed, where
    // that font is absent.
    if (!FindFontFile(frame_, u"Liberation Sans"))
        GTEST_SKIP() << "Liberation Sans is not installed";
    font_record* font = AppendNewFontRecord(Doc());
    font->flags |= kFontLandscape | kFontPrinterTemplate;
    font->variants[VariantLandscape].nameRecord =
        AddDictionaryName(Doc(), u"Liberation Sans", kDictFont, 0, false, false, true, false, 0, font);
    Missing(u"Liberation Sans12B-8UP", kMissingFont);
    Missing(u"Liberation Sans10-8UL", kMissingFont);
    Missing(u"Courier", kMissingFont);  // no printer font name: aliased
    ui_.OnDialog(CMissingResourcesFonts::IDD, [&](platform::DialogDriver& d) {
        // Choosing for the first row fills in the second, whose name begins with the same family;
        // Courier does not and stays unassigned until it gets its own substitute.
        d.ClickRow(M::kFontList, 0).Select(M::kFontSubstitute, u"Liberation Sans");
        CListCtrl& list = *d.Dialog().GetDlgItemAs<CListCtrl>(M::kFontList);
        EXPECT_EQ(list.GetItemText(1, 1), u"Liberation Sans");
        EXPECT_EQ(list.GetItemText(1, 3), u"Permanent");
        EXPECT_EQ(list.GetItemText(2, 3), u"Not Assigned");
        d.ClickRow(M::kFontList, 2).Select(M::kFontSubstitute, u"Helvetica").Click(IDOK);
    });
    ASSERT_TRUE(ResolveMissingResources(Doc(), &frame_, 3, WidePath("cards.dtd")));
    EXPECT_EQ(ui_.PendingSteps(), 0u);
    // Replaced as a family, not aliased; once for each of its rows.
    EXPECT_EQ(Doc().ReplacedFontFamilies, (CStringArray{u"Liberation Sans", u"Liberation Sans"}));
    EXPECT_EQ(Doc().ReplacementFonts, (CStringArray{u"Liberation Sans", u"Liberation Sans"}));
    ResourceNameOrientation orientation;
    // A family replacement enters no alias, so the printer font's full name is still unknown to
    // the lookup.
    EXPECT_FALSE(LookupResourceName(Doc(), u"Liberation Sans10-8UL", orientation, 0, false));
}

}  // namespace
