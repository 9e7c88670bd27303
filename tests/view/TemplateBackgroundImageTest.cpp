// Pictures behind a form of a job: the template background picture placed
// by its entry's turn and offsets, and the form's second picture on the
// background plane; the template form's fonts taken over by name.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "model/DocColorSlots.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "media/ImageKinds.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "view/CDravikView.h"
#include "view/TemplateBackground.h"
#include "view/ViewPlanes.h"
#include "workspace/Workspace.h"

namespace {

// The offsets turn with the picture. Turn 1 puts the page's right edge less the picture's width
// and offsetY in x, and offsetX in y; turn 2 measures both offsets from the bottom right corner,
// and turn 3 measures offsetX up from the bottom edge.
TEST(TemplateImagePlacement, EachTurnTakesItsCornerOfThePage)
{
    TemplateBackgroundEntry entry;
    entry.offsetX = 10;
    entry.offsetY = 20;
    const SIZE page{1050, 600};
    struct Case {
        int turn;
        SIZE size;
        POINT at;  // dots
    };
    // The sizes are those of the picture after turning, so the odd turns list 50 by 100 where the
    // even ones list 100 by 50. Turn 1 gives x = 1050 - 50 - 20 = 980 and y = 10.
    const Case cases[] = {
        {0, {100, 50}, {10, 20}},
        {1, {50, 100}, {1050 - 50 - 20, 10}},
        {2, {100, 50}, {1050 - 100 - 10, 600 - 50 - 20}},
        {3, {50, 100}, {20, 600 - 100 - 10}},
    };
    for (const Case& c : cases) {
        // The position comes back in thousandths of a dot with the origin taken off, which is in
        // thousandths too: turn 0 gives 10 * 1000 - 2000 = 8000 and 20 * 1000 - 3000 = 17000.
        const POINT p = TemplateImagePosition(c.turn, entry, c.size, page, {2000, 3000}, nullptr);
        EXPECT_EQ(p.x, c.at.x * 1000 - 2000) << c.turn;
        EXPECT_EQ(p.y, c.at.y * 1000 - 3000) << c.turn;
    }
    // With a cell given, the turn no longer picks a page corner: turn 1 is passed, yet the offsets
    // are simply added to the cell's origin, 400 + 10 and 300 + 20.
    const DesignPlacement cell{400, 300, 1, 2, 1};
    const POINT inCell = TemplateImagePosition(1, entry, {50, 100}, page, {0, 0}, &cell);
    EXPECT_EQ(inCell.x, 410 * 1000) << "a sheet cell places at its own origin";
    EXPECT_EQ(inCell.y, 320 * 1000);
}

// Offsets and page are copied as they stand, negative offsets included, while the orientation is
// translated: 4 becomes kind 0 and 3 stays 3.
TEST(TemplateImagePlacement, TheEntryComesFromTheFormRecord)
{
    _form_record form;
    form.secondName = u"back.pdf";
    form.placement.thirdName = u"second.bmp";
    form.placement.orientation = 4;  // "N": not turned
    form.placement.positions[0] = -5;
    form.placement.positions[1] = 7;
    // The layout flag becomes hasPage and layoutValue the page number.
    form.placement.layout = true;
    form.placement.layoutValue = 3;
    const TemplateBackgroundEntry entry = TemplateBackgroundEntryOf(form);
    EXPECT_EQ(entry.name, u"back.pdf");
    EXPECT_EQ(entry.secondName, u"second.bmp");
    EXPECT_EQ(entry.kind, 0);
    EXPECT_EQ(entry.offsetX, -5);
    EXPECT_EQ(entry.offsetY, 7);
    EXPECT_TRUE(entry.hasPage);
    EXPECT_EQ(entry.page, 3);
    form.placement.orientation = 3;
    EXPECT_EQ(TemplateBackgroundEntryOf(form).kind, 3);
}

// Sets up a 1050 by 600 page whose job holds one form record with offsets 10 and 20. The tests
// list pictures in the workspace's job window, paint the view, and then read what painting left in
// those same picture objects.
class TemplateBackgroundImage : public ModelFixture {
protected:
    TemplateBackgroundImage()
    {
        // The preferences belong to the workspace, not to this fixture, so a copy is taken before
        // the first change and put back by the destructor.
        saved_ = GetWorkspace()->m_Preferences;
        // The bit is added to the word so that the other options in it keep their values.
        GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        AddDefaultDocColors(Doc());
        Doc().DesignPageSize = {1050, 600};
        Doc().Printing = 1;
        Doc().DocumentPath = WidePath("page.dtd");
        EXPECT_TRUE(platform::CreateFolders(WidePath("Images")));
        page_ = std::make_shared<_form_record>();
        // The record bears the same file name as the document path set above.
        page_->name = u"page.dtd";
        page_->secondName = u"back.bmp";
        page_->placement.positions[0] = 10;
        page_->placement.positions[1] = 20;
        job_.formRecords = {page_};
        Doc().Job = &job_;
        view_.SetDocument(&Doc());
    }
    // The document comes from the base fixture and outlives job_, so its pointer to the job is
    // cleared before the members are destroyed. The picture lists sit in the workspace and would
    // otherwise carry entries into the next test.
    ~TemplateBackgroundImage() override
    {
        Doc().Job = nullptr;
        Jobs().backgroundImages.clear();
        Jobs().formImages.clear();
        GetWorkspace()->m_Preferences = saved_;
    }

    static JobWindowState& Jobs() { return GetWorkspace()->m_JobWindow; }

    // Writes a blank 24-bit picture at 300 dots an inch, at which one pixel covers one dot of the
    // page: a 100 by 50 file fills 100 by 50 dots in the tests. A failed assertion here ends this
    // helper only, not the test that called it.
    void WritePicture(const std::string& name, int width, int height)
    {
        platform::RasterImage picture;
        picture.Create(width, height, 24);
        picture.SetXResolution(300);
        picture.SetYResolution(300);
        ASSERT_EQ(platform::SaveImageFile(picture, WidePath("Images/" + name), platform::kFormatBmp),
                  platform::kImageSuccess);
    }

    // Adds an entry that has a name and a kind but no pixels. Loading is left to painting, which
    // is why the tests check imageHolder only after Paint. The returned pointer shares the listed
    // object, so it stays valid even if the list drops its entry.
    std::shared_ptr<CFormImage> Listed(std::vector<std::shared_ptr<CFormImage>>& list, const char16_t* name)
    {
        auto image = std::make_shared<CFormImage>();
        image->fileName = name;
        image->imageKind = ImageKindOfPath(name);
        list.push_back(image);
        return image;
    }

    // Draws on a fresh surface each time, so the count covers this one pass and nothing from
    // earlier ones.
    size_t Paint()
    {
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        view_.OnDraw(dc);
        return surface->Calls().size();
    }

    Preferences_record saved_;
    CVplJob job_;
    // Shared with job_.formRecords: a change made through page_ is what the next Paint sees,
    // without listing the record again.
    std::shared_ptr<_form_record> page_;
    CDravikView view_;
};

// One listed picture is painted under four orientations in a row, so each pass has to work out
// objectRect anew instead of keeping the one from the pass before.
TEST_F(TemplateBackgroundImage, ThePictureIsLoadedAndPlacedByTheTurnAndOffsets)
{
    WritePicture("back.bmp", 100, 50);
    const auto image = Listed(Jobs().backgroundImages, u"back.bmp");
    struct Case {
        int16_t orientation;
        RECT rect;
    };
    // The file is 100 by 50, and for orientations 1 and 3 the expected rectangles are 50 wide and
    // 100 high. Orientation 2 starts at 1050 - 100 - 10 = 940 and 600 - 50 - 20 = 530; orientation
    // 3 has its top at 600 - 100 - 10 = 490.
    const Case cases[] = {
        {0, {10, 20, 110, 70}},
        {2, {940, 530, 1040, 580}},
        {1, {980, 10, 1030, 110}},
        {3, {20, 490, 70, 590}},
    };
    for (const Case& c : cases) {
        page_->placement.orientation = c.orientation;
        EXPECT_GT(Paint(), 0u);
        ASSERT_NE(image->imageHolder, nullptr) << "loaded from the images folder";
        EXPECT_EQ(image->objectRect.left, c.rect.left) << c.orientation;
        EXPECT_EQ(image->objectRect.top, c.rect.top) << c.orientation;
        EXPECT_EQ(image->objectRect.right, c.rect.right) << c.orientation;
        EXPECT_EQ(image->objectRect.bottom, c.rect.bottom) << c.orientation;
    }
    view_.viewPlanes = kAllPlanesShown & ~kPlaneTemplateBackground;
    // Emptied first, because the earlier passes may have filled it; a right edge still at 0 then
    // shows that this pass did not touch it.
    image->displayRect = {};
    Paint();
    EXPECT_EQ(image->displayRect.right, 0) << "the hidden plane leaves it alone";
}

TEST_F(TemplateBackgroundImage, TheSecondPictureShowsOnTheBackgroundPlaneAndAMissingOneIsDropped)
{
    WritePicture("second.bmp", 60, 30);
    // With no first picture named, thirdName is the only picture name left in the record.
    page_->secondName = u"<None>";
    page_->placement.thirdName = u"second.bmp";
    const auto second = Listed(Jobs().formImages, u"second.bmp");
    // Listed without a file on disk. It outlasts the first Paint because the record does not name
    // it yet.
    Listed(Jobs().formImages, u"gone.bmp");
    Paint();
    ASSERT_NE(second->imageHolder, nullptr);
    EXPECT_EQ(second->objectRect.left, 0);
    EXPECT_EQ(second->objectRect.right, 60);
    EXPECT_EQ(Jobs().formImages.size(), 2u);

    view_.viewPlanes = kAllPlanesShown & ~kPlaneBackground;
    second->displayRect = {};
    Paint();
    EXPECT_EQ(second->displayRect.right, 0) << "the background plane is hidden";

    view_.viewPlanes = kAllPlanesShown;
    // Now the record asks for the picture without a file: the load fails and its entry leaves the
    // list, while the loaded one stays.
    page_->placement.thirdName = u"gone.bmp";
    Paint();
    ASSERT_EQ(Jobs().formImages.size(), 1u) << "a picture that cannot be loaded is dropped";
    EXPECT_EQ(Jobs().formImages[0], second);
}

TEST_F(TemplateBackgroundImage, TemplateRunsTakeTheDocumentsFontOfTheSameName)
{
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before it is read below.
    std::ofstream(Path("Dravis.afm")) << "StartFontMetrics 4.1\nFontName Dravis\nWeight Medium\n"
                                      << "FontBBox -50 -210 1000 790\nStartCharMetrics 1\n"
                                      << "C 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());
        ASSERT_TRUE(ReadAfmFile(Doc(), WidePath("Dravis.afm"), nullptr, false));
    }
    const int dravis = DefineFontSlot(Doc(), u"Dravis12-P", true, false, true);
    ASSERT_GT(dravis, 0);
    const CString name = GetFontVariantName(Doc().FontTable.fontSlots[static_cast<size_t>(dravis)]);
    EXPECT_EQ(FindFontSlotByName(Doc(), name), dravis);
    EXPECT_EQ(FindFontSlotByName(Doc(), u"NoSuchFace12-P"), 0);
    _form_record form;
    // Run font numbers count from 1 into this list: 2 means the name the document already has, 1
    // means Dravis10-P.
    form.fontNames = {u"Dravis10-P", name};
    form.colours = {RGB(0, 0, 0)};
    CFormText text;
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = 2;
    text.runs.Add(run);
    run.fontNumber = 1;  // not in the document yet: defined
    text.runs.Add(run);
    run.fontNumber = 7;  // beyond the form's names: left alone
    text.runs.Add(run);
    // Taken before mapping: the font that has to be defined gets the next number, before + 1, and
    // the known one adds no slot.
    const int before = Doc().FontTable.fontCount;
    MapTextRunFonts(Doc(), form, text);
    EXPECT_EQ(text.runs[0].fontNumber, dravis);
    EXPECT_EQ(text.runs[1].fontNumber, before + 1);
    EXPECT_EQ(text.runs[2].fontNumber, 7);
}

}  // namespace

namespace {

// The picture covers 10 to 110 across and 20 to 70 down, so {50, 40} falls inside it and {500,
// 400} on bare page. Paint must come first, since it loads the picture and gives it its rectangle.
TEST_F(TemplateBackgroundImage, TheMouseFindsThePictureBehindTheForm)
{
    WritePicture("back.bmp", 100, 50);
    const auto image = Listed(Jobs().backgroundImages, u"back.bmp");
    page_->placement.orientation = 0;
    Paint();
    CDC dc(std::make_shared<platform::RecordingSurface>(platform::DeviceCaps{96, 96, 4000, 4000}));
    const ViewHit hit = view_.hitTesting.FindObjectAtPoint(dc, Doc(), {50, 40}, false);
    EXPECT_EQ(hit.what, ViewHit::What::TemplateImage);
    EXPECT_EQ(hit.object, image.get());
    EXPECT_EQ(view_.hitTesting.FindObjectAtPoint(dc, Doc(), {500, 400}, false).what, ViewHit::What::Nothing);
}

}  // namespace
