// The object context menu: which menu a selection gets, the states of its
// entries, and a chosen entry reaching the view's commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/CDravikDoc.h"
#include "data/CVplJob.h"
#include "model/CImageSuper.h"
#include "model/CFormImage.h"
#include "model/ModelFixture.h"
#include "fonts/DrawTextLines.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/TextLinePlacement.h"
#include "platform/imaging/ImageResult.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ContextMenu.h"
#include "platform/text/Utf.h"

namespace {

// The tests follow the two steps of view_.contextMenus: ChooseContextMenu picks a menu number from
// the selection and edit mode, and BuildContextMenu makes that menu with its entries enabled and
// checked for the current state. Some go on to OnContextMenu, where the UI host plays the user's
// choice and the command reaches the view. Menus are built afresh after each change, as a built
// one doesn't follow the model. Select sets the fields that both steps read, while Entry looks up
// a command id. MenuDots converts dots to stored values.
value_unit MenuDots(int32_t dots) { return At(dots * 1000); }

class ContextMenu : public ModelFixture {
protected:
    ContextMenu()
    {
        Doc().PageSetup.pageWidth = MenuDots(3000);
        Doc().PageSetup.pageHeight = MenuDots(3000);
        // The view gets a real window and a client size, which the repaint test needs for its
        // update areas.
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        view_.zoomScroll.OnSize(0, 400, 300);
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }

    // The position is fixed at 100,100 and only the size varies;
    // SelectAttachedBoxSelectsTheBoxATiedImageSitsIn relies on that corner.
    CFormBox& Box(int w, int h)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->x = MenuDots(100);
        box->y = MenuDots(100);
        box->width = MenuDots(w);
        box->height = MenuDots(h);
        box->CalcBounds(Doc());
        box->NormalizeBounds(Doc(), false);
        return *box;
    }
    // Call it again after changing a box's cornerMask: the mask is copied into the mouse tracking
    // here, and the copy doesn't follow the box. Any earlier group is emptied, so members have to
    // be added afterwards.
    void Select(CObject* object, int kind, EditMode editMode = EditMode::Selection)
    {
        Doc().GroupMembers[0].RemoveAll();
        view_.editMode = editMode;
        view_.selectedObject = object;
        view_.selectedKind = kind;
        view_.mouseTracking.currentCorners = kind == KindBox ? static_cast<CFormBox*>(object)->cornerMask : 0;
    }
    const CMenu::Item& Entry(const CMenu& menu, UINT id)
    {
        const CMenu::Item* item = menu.FindCommand(id);
        EXPECT_NE(item, nullptr) << id;
        // A missing entry is reported as a failure, but the caller still gets a valid item to
        // read, so the test goes on. The reference to a found entry is good only as long as its
        // menu lives.
        static const CMenu::Item none;
        return item ? *item : none;
    }

    CDravikView view_;
};

TEST_F(ContextMenu, EachSelectionKindGetsItsMenu)
{
    CFormLine* line = Doc().AddNewLine(0);
    CFormBox& box = Box(100, 60);
    CFormCircle* circle = Doc().AddNewCircle(0);
    CFormPath* path = Doc().AddNewPath(0);
    CFormText* text = Doc().AddNewText(0);
    CFormText* barcode = Doc().AddNewText(0);
    // The QR flag alone moves a text from the text menu to the barcode menu; its kind stays
    // KindText.
    barcode->qrCode = 1;
    CFormDataBox* data = Doc().AddNewDataBox(0);
    CFormDataBox* conditional = Doc().AddNewDataBox(0);
    conditional->conditionalText = 1;
    CFormImage* image = Doc().AddNewImage(0);
    CFormImage* driven = Doc().AddNewImage(0);
    driven->dataDriven = 1;

    struct Row {
        const char* name;
        CObject* object;
        int kind;
        EditMode editMode;
        int menu;
    } const rows[] = {
        {"nothing, a tool waits", nullptr, KindNone, EditMode::ToolArmed, kContextMenuNothing},
        {"line", line, KindLine, EditMode::Selection, kContextMenuLine},
        {"box", &box, KindBox, EditMode::Selection, kContextMenuBox},
        {"circle", circle, KindCircle, EditMode::Selection, kContextMenuCircle},
        {"path", path, KindPath, EditMode::Selection, kContextMenuPath},
        {"text", text, KindText, EditMode::Selection, kContextMenuText},
        {"barcode text", barcode, KindText, EditMode::Selection, kContextMenuBarcode},
        {"data box", data, KindDataBox, EditMode::Selection, kContextMenuDataBox},
        {"conditional text area", conditional, KindDataBox, EditMode::Selection, kContextMenuConditionalText},
        {"image", image, KindImage, EditMode::Selection, kContextMenuImage},
        {"data-driven image", driven, KindImage, EditMode::Selection, kContextMenuDataImage},
        {"during a move drag", &box, KindBox, EditMode::MoveDrag, 0},
    };
    // The rows share one view, so each Select has to replace the object, the kind and the edit
    // mode of the row before. A move drag yields 0, no menu, although a box is selected.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.object, row.kind, row.editMode);
        EXPECT_EQ(view_.contextMenus.ChooseContextMenu(&Doc()), row.menu);
    }
    // The group menu needs no selected object, and a single member is enough to get it.
    Select(nullptr, KindNone);
    Doc().GroupMembers[0].Add({&box, KindBox, {}});
    EXPECT_EQ(view_.contextMenus.ChooseContextMenu(&Doc()), kContextMenuGroup);
}

TEST_F(ContextMenu, OrderEntriesFollowTheSelectedNumber)
{
    CFormBox& box = Box(100, 60);
    CFormText* text = Doc().AddNewText(0);
    CFormDataBox* data = Doc().AddNewDataBox(0);
    CFormImage* image = Doc().AddNewImage(0);
    // With the next number at 3, the box's 1 has a place free on either side, so it can move both
    // ways.
    Doc().NextDrawingOrder = 3;
    box.drawingOrder = 1;
    struct Row {
        const char* name;
        CObject* object;
        int kind;
        int menu;
        bool forward;   // Bring to Front, Bring Forward
        bool backward;  // Send to Back, Send Backwards
    } const rows[] = {
        {"box in the middle", &box, KindBox, kContextMenuBox, true, true},
        {"text keeps no number", text, KindText, kContextMenuText, false, false},
        {"data box keeps no number", data, KindDataBox, kContextMenuDataBox, false, false},
        {"image keeps no number", image, KindImage, kContextMenuImage, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.object, row.kind);
        const auto menu = view_.contextMenus.BuildContextMenu(row.menu, Doc());
        EXPECT_EQ(Entry(*menu, 33395).enabled, row.forward);
        EXPECT_EQ(Entry(*menu, 33397).enabled, row.forward);
        EXPECT_EQ(Entry(*menu, 33396).enabled, row.backward);
        EXPECT_EQ(Entry(*menu, 33398).enabled, row.backward);
    }
    // Selecting nothing clears the former members, so every call starts a new group.
    const auto groupOf = [&](std::vector<s_FormGroupElements> members) {
        Select(nullptr, KindNone);
        for (const s_FormGroupElements& member : members)
            Doc().GroupMembers[0].Add(member);
        return view_.contextMenus.BuildContextMenu(kContextMenuGroup, Doc());
    };
    EXPECT_FALSE(Entry(*groupOf({{text, KindText, {}}, {image, KindImage, {}}}), 33395).enabled)
        << "no member keeps a number";
    // One member with a number is enough to enable the entry, even next to a text that keeps none.
    EXPECT_TRUE(Entry(*groupOf({{text, KindText, {}}, {&box, KindBox, {}}}), 33395).enabled);
}

TEST_F(ContextMenu, TheGroupMenuOffersWhatItsMembersAllow)
{
    CFormBox& box = Box(100, 60);
    CFormText* text = Doc().AddNewText(0);
    const auto groupOf = [&](std::vector<s_FormGroupElements> members) {
        Select(nullptr, KindNone);
        for (const s_FormGroupElements& member : members)
            Doc().GroupMembers[0].Add(member);
        return view_.contextMenus.BuildContextMenu(kContextMenuGroup, Doc());
    };
    {
        // A box and a text together: the text allows Find and Font, and the mixed kinds leave
        // something for the keep-only entries to drop.
        const auto menu = groupOf({{&box, KindBox, {}}, {text, KindText, {}}});
        for (const UINT id : {57636u, 57696u, 33379u, 33382u})
            EXPECT_TRUE(Entry(*menu, id).enabled) << id;
        for (const UINT id : {33378u, 33385u, 33386u, 33383u})
            EXPECT_FALSE(Entry(*menu, id).enabled) << id;
    }
    {
        const auto menu = groupOf({{&box, KindBox, {}}});
        EXPECT_FALSE(Entry(*menu, 57636).enabled) << "nothing to find in a box";
        EXPECT_FALSE(Entry(*menu, 57696).enabled);
    }
    // The same two members are reused with other flags. The text becomes a barcode, and both get a
    // group number.
    text->qrCode = 1;
    box.groupNumber = 1;
    text->groupNumber = 1;
    {
        const auto menu = groupOf({{&box, KindBox, {}}, {text, KindText, {}}});
        EXPECT_FALSE(Entry(*menu, 57696).enabled) << "no font for a barcode";
        EXPECT_FALSE(Entry(*menu, 33379).enabled) << "every member belongs to a group object";
    }
    // The flags go back to plain values so that the routed command finds two loose members, one of
    // them a box.
    Doc().GroupMembers[0].RemoveAll();
    text->qrCode = 0;
    box.groupNumber = 0;
    text->groupNumber = 0;
    // The returned menu isn't used; the call is made for the group that it sets up.
    groupOf({{&box, KindBox, {}}, {text, KindText, {}}});
    // Sends the id through the view's own routing, as a click on the entry would. With one member
    // left the group dissolves, and the box becomes the single selection.
    ASSERT_TRUE(view_.RouteCommand(33379)) << "Keep Only Boxes reaches the view";
    EXPECT_EQ(view_.selectedObject, &box) << "the one box left is the selection";
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
}

TEST_F(ContextMenu, TheEmptyPlaceMenuNamesEachEntryOnce)
{
    Select(nullptr, KindNone, EditMode::ToolArmed);
    const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuNothing, Doc());
    std::vector<CString> seen;
    for (const CMenu::Item& item : menu->Items()) {
        // Separators and submenus are skipped, so the names are compared only among the direct
        // entries of this menu.
        if (item.separator || item.popup)
            continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), item.text), 0) << platform::Utf16ToUtf8(item.text);
        seen.push_back(item.text);
    }
}

TEST_F(ContextMenu, RoundnessEntriesAreCheckedWithinOneDot)
{
    CFormBox& box = Box(300, 120);
    box.cornerMask = 15;
    struct Row {
        int16_t radius;
        UINT checked;  // 0: none of small, medium, large, maximum
    } const rows[] = {{13, 33400}, {14, 0}, {24, 33401}, {38, 33402}, {59, 33403}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radius);
        box.radius = row.radius;
        Select(&box, KindBox);
        const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuBox, Doc());
        for (const UINT id : {33400u, 33401u, 33402u, 33403u})
            EXPECT_EQ(Entry(*menu, id).checked, id == row.checked) << id;
        // The entry for square corners is ticked only when no corner is rounded, whatever the
        // radius says.
        EXPECT_FALSE(Entry(*menu, 33399).checked);
    }
    box.cornerMask = 0;
    // Selecting again carries the emptied corner mask into the mouse tracking before the menu is
    // built.
    Select(&box, KindBox);
    EXPECT_TRUE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuBox, Doc()), 33399).checked);
}

TEST_F(ContextMenu, QrTemplateContentDisablesEditData)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->qrCode = 1;
    text_data_record run;
    run.text = u"MECARD:N:Doe,John;";
    // A structured contact text is what blocks Edit Data: the same box with plain text, set below,
    // gets the entry back.
    box->runs.Add(run);
    Select(box, KindDataBox);
    ASSERT_EQ(view_.contextMenus.ChooseContextMenu(&Doc()), kContextMenuBarcode);
    EXPECT_FALSE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuBarcode, Doc()), 33342).enabled);
    box->runs[0].text = u"Plain data";
    EXPECT_TRUE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuBarcode, Doc()), 33342).enabled);
    EXPECT_TRUE(IsBarcodeTemplateContent(u"GEO:1,2"));
    // The keyword alone isn't enough, since the colon after it is part of what marks a template.
    EXPECT_FALSE(IsBarcodeTemplateContent(u"GEO"));
}

TEST_F(ContextMenu, AnImageMenuFollowsItsLoadedFile)
{
    CFormImage* image = Doc().AddNewImage(0);
    image->imageHolder = std::make_unique<CImageSuper>(&Doc());
    // 3500 dots are wider than the 3000-dot page, which is the condition for the entry checked
    // below.
    ASSERT_EQ(image->imageHolder->bitmap.Create(3500, 100, 24), platform::kImageSuccess);
    image->imageHolder->pageCount = 3;
    image->dataDriven = 1;  // its menu offers Scale to Box
    Select(image, KindImage);
    {
        const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuDataImage, Doc());
        EXPECT_TRUE(Entry(*menu, 33393).enabled) << "three pages to choose from";
        EXPECT_TRUE(Entry(*menu, 33512).enabled) << "wider than the page";
        EXPECT_FALSE(Entry(*menu, 33450).enabled) << "neither fitted nor tied";
    }
    // At 600 dots per inch the 3500 pixels take 3500 * 300 / 600 = 1750 dots of the 300-dot page,
    // so the image now fits.
    image->imageHolder->xResolution = 600;
    image->imageHolder->pageCount = 1;
    {
        const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuDataImage, Doc());
        EXPECT_FALSE(Entry(*menu, 33393).enabled);
        EXPECT_FALSE(Entry(*menu, 33512).enabled) << "1750 dots at its resolution";
    }
    // Fitting to the frame both enables and ticks the entry that was disabled above.
    image->fitToFrame = 1;
    const auto fitted = view_.contextMenus.BuildContextMenu(kContextMenuDataImage, Doc());
    EXPECT_TRUE(Entry(*fitted, 33450).enabled);
    EXPECT_TRUE(Entry(*fitted, 33450).checked);
}

TEST_F(ContextMenu, SelectAttachedBoxSelectsTheBoxATiedImageSitsIn)
{
    CFormBox& box = Box(300, 120);  // 100,100 to 400,220
    CFormImage* image = Doc().AddNewImage(0);
    image->fileName = u"seal.png";
    Select(image, KindImage);
    EXPECT_FALSE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuImage, Doc()), 33480).enabled) << "not tied";

    image->placement = 1;
    // The image is matched to its box by geometry. The frame position repeats the box's corner at
    // 100,100, and the fit size below its 300 by 120, so a change to one side must be made on the
    // other too.
    image->frameSizeX = MenuDots(100);
    image->frameSizeY = MenuDots(100);
    image->fitWidth = 300;
    image->fitHeight = 120;
    ASSERT_EQ(view_.contextMenus.ChooseContextMenu(&Doc()), kContextMenuImage);
    EXPECT_TRUE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuImage, Doc()), 33480).enabled);

    platform::HeadlessUiHost menus;
    platform::UiSession scope{menus};
    view_.mouseTracking.contextPoint = {10, 10};
    // The choice is queued before the menu opens, because OnContextMenu shows it and runs the
    // chosen command before it returns.
    menus.ChooseMenuCommand(33480);
    view_.contextMenus.OnContextMenu({10, 10});
    EXPECT_EQ(view_.selectedObject, &box);
    EXPECT_EQ(view_.selectedKind, KindBox);
}

// A text of a chain of linked boxes repaints its whole chain, not others.
TEST_F(ContextMenu, ALinkedTextRepaintsItsChain)
{
    // The texts share one name, so only the word sets the chains apart. Its high byte is the
    // chain, 1 for the first two and 2 for the last, and the low byte differs between boxes of one
    // chain.
    const auto linked = [this](const RECT& r, uint16_t word) {
        CFormText* text = Doc().AddNewText(0);
        text->name = u"story";
        text->nameWord = word;
        text->displayRect = r;
        return text;
    };
    CFormText* first = linked({100, 100, 200, 140}, 0x0100);
    linked({1000, 1000, 1100, 1040}, 0x0102);  // the same chain, 1
    CFormText* other = linked({2000, 2000, 2100, 2040}, 0x0200);
    CDC dc;
    view_.OnPrepareDC(dc);
    // Empties the update area. This is repeated before each measurement, as invalid areas add up
    // and an earlier one would hide what the next call covers.
    view_.ValidateRect();
    view_.InvalidateObjectRect(dc, &first->displayRect);
    // The area of the first box alone is the measure: the chain's area has to reach further down.
    const CRect alone = view_.GetUpdateRect();
    view_.ValidateRect();
    view_.fonts.RedrawTextObject(dc, Doc(), first);
    const CRect chain = view_.GetUpdateRect();
    EXPECT_GT(chain.bottom, alone.bottom) << "the second box of the chain repaints too";
    view_.ValidateRect();
    view_.InvalidateObjectRect(dc, &other->displayRect);
    const CRect otherArea = view_.GetUpdateRect();
    // The other chain's box lies lowest, so an area that ends above its bottom can't have covered
    // it.
    EXPECT_LT(chain.bottom, otherArea.bottom) << "another chain stays";
}

TEST_F(ContextMenu, ShowPdfAsDataNeedsAJobReadingAPdfAndShowsThePreference)
{
    Select(nullptr, KindNone, EditMode::ToolArmed);
    view_.multiUpPlacementMode = true;
    CVplJob job;
    // The document keeps a plain pointer to this local job, so it's reset at the end, before the
    // job goes out of scope and the fixture is taken down.
    Doc().Job = &job;
    EXPECT_FALSE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuMultiUp, Doc()), 33726).enabled);
    // Both parts are needed for the entry: the job reads images as data, and its source is a PDF.
    job.imageData = true;
    job.imageSourceName = u"scans.pdf";
    // The preference belongs to the workspace rather than to this document. It decides only the
    // tick; whether the entry is enabled depends on the job.
    GetWorkspace()->m_Preferences.OptionWords[3] |= 8;
    const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuMultiUp, Doc());
    EXPECT_TRUE(Entry(*menu, 33726).enabled);
    EXPECT_TRUE(Entry(*menu, 33726).checked);
    GetWorkspace()->m_Preferences.OptionWords[3] &= ~8u;
    EXPECT_FALSE(Entry(*view_.contextMenus.BuildContextMenu(kContextMenuMultiUp, Doc()), 33726).checked);
    Doc().Job = nullptr;
    view_.multiUpPlacementMode = false;
}

TEST_F(ContextMenu, ChosenEntryReachesTheViewAndACancelledDragShowsNoMenu)
{
    platform::HeadlessUiHost menus;
    platform::UiSession scope{menus};
    CFormBox& box = Box(300, 120);
    Select(&box, KindBox);
    // The click point is set to the same place that's passed to OnContextMenu.
    view_.mouseTracking.contextPoint = {10, 10};
    menus.ChooseMenuCommand(33400);
    view_.contextMenus.OnContextMenu({10, 10});
    EXPECT_EQ(box.cornerMask, 15);
    // The small roundness entry sets a radius of 12 and also rounds all four corners, mask 15.
    EXPECT_EQ(box.radius, 12);

    // No step is queued: a menu shown now would fail the test.
    view_.mouseTracking.dragCancelled = true;
    view_.contextMenus.OnContextMenu({10, 10});
    view_.mouseTracking.dragCancelled = false;
    // The other way to hold back a menu. This flag is used up by the call it blocks, so it is
    // clear again afterwards.
    view_.mouseTracking.contextMenuSuppressed = true;
    view_.contextMenus.OnContextMenu({10, 10});
    EXPECT_FALSE(view_.mouseTracking.contextMenuSuppressed);
}

TEST_F(ContextMenu, TieAndPositionFollowTheImagesAttachment)
{
    CFormImage* image = Doc().AddNewImage(0);
    struct Row {
        const char* name;
        uint32_t placement;  // 1 tied to a box
        // Position 4 is the centre and 9 stands for none, so a tied image with 9 keeps the entry
        // enabled but unticked.
        uint32_t position;
        bool tieChecked, positionEnabled, positionChecked;
    } const rows[] = {
        {"free", 0, 9, false, false, false},
        {"tied at the centre", 1, 4, true, true, true},
        {"tied without a position", 1, 9, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image->placement = row.placement;
        image->boxPosition = row.position;
        Select(image, KindImage);
        const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuImage, Doc());
        // Tying is offered in every row, free or tied; only its tick follows the placement.
        EXPECT_TRUE(Entry(*menu, 32965).enabled);
        EXPECT_EQ(Entry(*menu, 32965).checked, row.tieChecked);
        EXPECT_EQ(Entry(*menu, 32964).enabled, row.positionEnabled);
        EXPECT_EQ(Entry(*menu, 32964).checked, row.positionChecked);
    }
    // An image fitted both ways cannot be tied.
    image->fitWidth = image->fitHeight = 1;
    // The image is still tied from the last row, where both entries were enabled, so the two fit
    // sizes alone disable them here.
    const auto menu = view_.contextMenus.BuildContextMenu(kContextMenuImage, Doc());
    EXPECT_FALSE(Entry(*menu, 32965).enabled);
    EXPECT_FALSE(Entry(*menu, 32964).enabled);
}

}  // namespace

namespace {

TEST_F(ContextMenu, BarcodeEntriesAreTickedAndOfferedOnlyForBarcodes)
{
    CFormText* text = Doc().AddNewText(0);
    CFormDataBox* data = Doc().AddNewDataBox(0);
    CFormText* qr = Doc().AddNewText(0);
    qr->qrCode = 1;
    struct Row {
        const char* name;
        CObject* object;
        int kind;
        bool ticked;
    } const rows[] = {
        {"plain text", text, KindText, false},
        {"plain data box", data, KindDataBox, false},
        {"QR Code text", qr, KindText, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.object, row.kind);
        // The menu is chosen from the selection, so plain texts, data boxes and barcodes are each
        // checked in their own menu.
        const auto menu = view_.contextMenus.BuildContextMenu(view_.contextMenus.ChooseContextMenu(&Doc()), Doc());
        const CMenu::Item& properties = Entry(*menu, 33443);
        EXPECT_EQ(properties.checked, row.ticked);
        EXPECT_EQ(properties.enabled, row.ticked);
        // Looked up directly and not through Entry, which reports a missing entry as a failure:
        // not every one of these menus needs to have this one.
        if (const CMenu::Item* transform = menu->FindCommand(33444))
            EXPECT_EQ(transform->checked, row.ticked);
    }
}

TEST_F(ContextMenu, AReducedTiedConditionalAreaNamesItsReduction)
{
    // The fixed font has to be in the document before the text is laid out, since the widths below
    // are measured with it.
    GiveDocumentMeasuredFont(Doc());
    CFormDataBox* area = Doc().AddNewDataBox(0);
    area->conditionalText = 1;
    // A new area may come with runs of its own; removing them leaves the text below as the only
    // one measured.
    area->runs.RemoveAll();
    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    run.fontNumber = 1;
    run.text = u"Reduced to fit";
    area->runs.Add(run);
    int32_t widest = 0;
    for (const PlacedTextLine& line : PlaceTextLines(Doc(), *area, 0))
        widest = std::max(widest, line.width);
    // Keeps the integer division below meaningful; at a few dots, rounding could hide the
    // reduction.
    ASSERT_GT(widest, 100);
    // Makes the area a little too narrow, about 91 percent of the text. For a widest line of 220
    // dots it's 220 * 10 / 11 = 200 dots, stored as 200000. The division comes before the factor
    // 1000, so the width is a whole number of dots.
    area->boxWidth = value_unit::Resolved(widest * 10 / 11 * 1000, UnitDot300);
    area->attachment.kind = KindBox;
    Select(area, KindDataBox);
    // Builds a new menu on each call, so it always shows the area's present state. It returns a
    // copy of the text, because the menu is gone when the call ends.
    const auto Label = [this] {
        const auto menu = view_.contextMenus.BuildContextMenu(view_.contextMenus.ChooseContextMenu(&Doc()), Doc());
        return Entry(*menu, 33573).text;
    };
    EXPECT_EQ(Label(), u"Reduce to Fit Tied Object") << "not reducing";

    area->reduceToFit = 1;
    // The expected figure is computed from the same width rather than written out, and it must be
    // below 100, or the label would have no reduction to name.
    const int percentage = ShrinkToFitPercentage(Doc(), *area, widest);
    ASSERT_LT(percentage, 100);
    EXPECT_EQ(platform::Utf16ToUtf8(Label()), "Reduced tied text to " + std::to_string(percentage) + "%");

    // At twice the text's width nothing has to shrink, so the plain label returns although
    // reduceToFit is still set.
    area->boxWidth = value_unit::Resolved(widest * 2 * 1000, UnitDot300);
    EXPECT_EQ(Label(), u"Reduce to Fit Tied Object") << "the text fits";
    // The narrow width is put back first, so that the missing tie is the only reason left for the
    // plain label.
    area->boxWidth = value_unit::Resolved(widest * 10 / 11 * 1000, UnitDot300);
    area->attachment.kind = KindNone;
    EXPECT_EQ(Label(), u"Reduce to Fit Tied Object") << "not tied";
}

}  // namespace
