// The object context menu of the design view: the menu for what is
// selected, its entries enabled, checked and relabelled from the selection,
// and tracked with the view as owner.

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "data/CVplJob.h"
#include "fonts/DrawTextLines.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectAccess.h"
#include "model/Symbology.h"
#include "platform/ui/CCmdUI.h"
#include "platform/text/Format.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ContextMenu.h"
#include "view/EditFinish.h"
#include "view/GroupEditing.h"
#include "view/ViewCommandIds.h"
#include "view/ViewPlanes.h"
#include "view/ViewKeys.h"
#include "view/CornerRounding.h"
#include "view/ViewClipboard.h"
#include "model/DataFileFormat.h"

namespace {

// Turns a right click on the design view into a tracked popup. ChooseContextMenu maps the view's
// mode and selection to a menu number, ContextMenuEntries gives that number's entry tree,
// ContextMenuBuild makes a CMenu of it, and BuildContextMenu then sets states and labels from the
// document, the workspace options and the selection. The tree holds starting states, many of which
// the rules overwrite. The number also decides which type selectedObject is cast to, so choosing
// and building must see the same selection. The pass that greys unhandled commands runs last, so
// no rule can enable an entry again after it.
constexpr uint8_t kContextMenuChecked = 1;
// The two values are bits of ContextMenuEntry::state and can be combined: 0 is enabled and
// unticked, 3 would be ticked and grey.
constexpr uint8_t kContextMenuGrayed = 2;
// "Show Imposition PDF-as-Data": option word 3.
constexpr uint32_t kContextMenuShowPdfAsData = 8;

// One node of a menu's tree. With a non-empty popup it is a submenu, and ContextMenuBuild then
// ignores its id and state.
struct ContextMenuEntry {
    UINT id = 0;           // 0 with no text: a separator
    // A bare pointer, so the text must outlive the entry; the string literals used here do.
    const char16_t* text = u"";
    uint8_t state = 0;
    // A vector of the type still being defined is allowed as a member since C++17, which lets the
    // tree nest to any depth.
    std::vector<ContextMenuEntry> popup;
};

using ContextMenuList = std::vector<ContextMenuEntry>;

// Walks the tree depth first: a submenu is built completely by the recursive call before it is
// appended to its parent.
CMenu ContextMenuBuild(const ContextMenuList& entries)
{
    CMenu menu;
    for (const ContextMenuEntry& entry : entries) {
        // This test has to precede the one for id 0. Submenus such as Order carry id 0 as well and
        // would otherwise turn into separators.
        if (!entry.popup.empty()) {
            menu.AppendPopup(entry.text, ContextMenuBuild(entry.popup));
            continue;
        }
        // The text is not looked at, so an entry with a label but neither id nor popup also comes
        // out as a separator.
        if (entry.id == 0) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        UINT flags = MF_STRING;
        if (entry.state & kContextMenuChecked)
            flags |= MF_CHECKED;
        if (entry.state & kContextMenuGrayed)
            flags |= MF_GRAYED;
        menu.AppendMenu(flags, entry.id, entry.text);
    }
    return menu;
}

// Default member values are enough here: id 0 and an empty popup are what ContextMenuBuild reads
// as a separator.
const ContextMenuEntry kContextMenuSeparator{};

// The common head of the object menus: four commands at positions 0 to 3 and a separator at 4.
// What a menu adds begins at position 5, and BuildContextMenu's InsertMenu for conditional text
// counts on that.
ContextMenuList ContextMenuEdit()
{
    return {{57635, u"Cut\tCtrl+X"}, {57634, u"Copy\tCtrl+C"}, {57637, u"Paste\tCtrl+V"}, {33179, u"Delete\tDel"},
            kContextMenuSeparator};
}

// The parent has id 0 and no state of its own; BuildContextMenu greys the four commands one by one
// through their ids.
ContextMenuEntry ContextMenuOrder()
{
    return {0, u"Order", 0,
            {{33395, u"Bring to Front"}, {33396, u"Send to Back"}, {33397, u"Bring Forward"},
             {33398, u"Send Backwards"}}};
}

ContextMenuEntry ContextMenuBackground()
{
    return {33341, u"Toggle in/out of Background Plane", kContextMenuChecked};
}

// Appends Tie Object itself and hands Position Object back for the caller to append. The argument
// of the caller's push_back is evaluated before push_back runs, so Tie lands ahead of Position.
ContextMenuEntry ContextMenuTieAndPosition(ContextMenuList& list)
{
    list.push_back({32965, u"Tie Object\tF2", kContextMenuChecked});
    return {32964, u"Position Object\tF5", kContextMenuChecked};
}

// Box and path differ just in the label for radius 0, passed as square. The starting ticks are
// provisional: BuildContextMenu sets or clears each of the five for both menus.
ContextMenuEntry ContextMenuCorners(const char16_t* square)
{
    return {0, u"Corner roundness", 0,
            {{33399, square, kContextMenuChecked}, {33400, u"Small roundness", kContextMenuChecked},
             {33401, u"Medium roundness", kContextMenuChecked}, {33402, u"Large roundness", kContextMenuChecked},
             {33403, u"Maximum roundness", kContextMenuChecked}}};
}

// The entries stand in the order of the object's diagonals value, 0 to 3, which kDiagonalEntries
// in BuildContextMenu repeats. The flag changes the labels' capitals and leaves the ids alone.
ContextMenuEntry ContextMenuDiagonals(bool capitals)
{
    return {0, u"Diagonal", 0,
            {{33577, capitals ? u"No Diagonals" : u"No diagonals", kContextMenuChecked},
             {33574, capitals ? u"/ Diagonal" : u"/ diagonal", kContextMenuChecked},
             {33575, capitals ? u"\\ Diagonal" : u"\\ diagonal", kContextMenuChecked},
             {33576, capitals ? u"X Diagonals" : u"X diagonals", kContextMenuChecked}}};
}

// The nine ids run row by row from 32954, so row 1, column 1 (Center center) is 32954 + 3 + 1 =
// 32958. Select is added for the barcode menu and left out for the background image.
ContextMenuList ContextMenuPositions(bool withSelect)
{
    ContextMenuList list = {{32954, u"Top left"},      {32955, u"Top center"},    {32956, u"Top right"},
                            {32957, u"Center left"},   {32958, u"Center center"}, {32959, u"Center right"},
                            {32960, u"Bottom left"},   {32961, u"Bottom center"}, {32962, u"Bottom right"}};
    if (withSelect)
        list.push_back({32963, u"Select"});
    return list;
}

// Receives each number that ContextMenuEntries has no case for. Line, box and circle are told
// apart here, and anything else gets the path's entries, so a new menu number needs its own case
// in one of the two switches.
ContextMenuList ContextMenuShape(int resource)
{
    ContextMenuList list = ContextMenuEdit();
    // Shared by box, circle and path. The line builds its own entry instead, because it reuses id
    // 32742 under another label and has no fill.
    const ContextMenuEntry colours[] = {{32742, u"Border Color...", kContextMenuChecked},
                                        {32744, u"Fill Color...", kContextMenuChecked},
                                        {32764, u"Remove Fill"}};
    switch (resource) {
    case kContextMenuLine:
        list.insert(list.end(), {ContextMenuBackground(), ContextMenuOrder(),
                                 {32742, u"Line Color...", kContextMenuChecked}});
        return list;
    case kContextMenuBox:
        list.insert(list.end(), {ContextMenuDiagonals(false), ContextMenuCorners(u"Square corner"),
                                 kContextMenuSeparator, ContextMenuBackground(), ContextMenuOrder()});
        list.insert(list.end(), std::begin(colours), std::end(colours));
        return list;
    case kContextMenuCircle:
        list.insert(list.end(), {ContextMenuDiagonals(true), kContextMenuSeparator, ContextMenuBackground(),
                                 ContextMenuOrder()});
        list.insert(list.end(), std::begin(colours), std::end(colours));
        return list;
    default:  // the path
        list.insert(list.end(), {ContextMenuBackground(), ContextMenuOrder()});
        list.insert(list.end(), std::begin(colours), std::end(colours));
        list.insert(list.end(), {kContextMenuSeparator,
                                 {33421, u"Add New Point After Selected Point"},
                                 {33602, u"Remove Selected Point"},
                                 {33408, u"Close Path", kContextMenuChecked},
                                 {33404, u"Continue Path from End"},
                                 ContextMenuCorners(u"Miter corner"),
                                 kContextMenuSeparator,
                                 {33128, u"Rotate 90° CW"}});
        return list;
    }
}

// Gives the starting tree for a menu number without looking at the selection. An entry that starts
// grey stays so unless a rule in BuildContextMenu enables it, so a new grey entry needs such a
// rule to become usable.
ContextMenuList ContextMenuEntries(int resource)
{
    switch (resource) {
    case kContextMenuMultiUp:
        return {{33901, u"Multiple up settings..."}, {33902, u"View Paper Cuts..."}, kContextMenuSeparator,
                {33726, u"Show PDF as Data", kContextMenuChecked}};
    case kContextMenuGroup: {
        ContextMenuList list = ContextMenuEdit();
        list.insert(list.end(),
                    {{57696, u"Font..."},
                     {0, u"Keep Only", 0,
                      {{33378, u"Lines"}, {33379, u"Boxes"}, {33380, u"Circles"}, {33381, u"Paths"},
                       {33382, u"Text"}, {33385, u"Images"}, {33384, u"Image Conditions"}, {33386, u"Data"},
                       {33383, u"Data Conditions"}, {33388, u"Conditional Line Items"}}},
                     ContextMenuBackground(), ContextMenuOrder(), kContextMenuSeparator,
                     {57636, u"Find...\tCtrl+F"}, {57641, u"Replace...\tCtrl+H"}, {32966, u"Spell Checker..."},
                     {33128, u"Rotate 90° CW"}});
        return list;
    }
    // Cut, Copy and Delete start grey because nothing is selected. Id 33530 stands here twice, as
    // Group Mode and as Select Items within Area Drawn, so both send the same command and a state
    // set by id cannot tell them apart.
    case kContextMenuNothing:
        return {{57635, u"Cut\tCtrl+X", kContextMenuGrayed},
                {57634, u"Copy\tCtrl+C", kContextMenuGrayed},
                {57637, u"Paste\tCtrl+V"},
                {33179, u"Delete\tDel", kContextMenuGrayed},
                {57643, u"Undo\tCtrl+Z"},
                kContextMenuSeparator,
                {0, u"Draw Mode", 0,
                 {{33519, u"Line Draw"}, {33518, u"Box Draw"}, {33521, u"Circle Draw"}, {33520, u"Path Draw"}}},
                {0, u"Condition Mode", 0, {{33525, u"&Text Draw"}, {33526, u"&Image Draw"}}},
                {33523, u"Text Mode"},
                {33530, u"Group Mode"},
                {33136, u"Select Mode"},
                {0, u"Zoom", 0,
                 {{33191, u"Area drawn"}, {33187, u"+25%\tCtrl++"}, {33186, u"-25%\tCtrl+-"}, kContextMenuSeparator,
                  {33539, u"15%"}, {33538, u"25%"}, {33532, u"50%"}, {33536, u"75%"}, {33533, u"100%"},
                  {33534, u"200%"}, {33535, u"300%"}, {33540, u"Fit to window\tF8"}, {33537, u"Custom..."}}},
                {33310, u"Refresh Display\tF10"},
                kContextMenuSeparator,
                {33178, u"Enable Background plane editing\tCtrl+B", kContextMenuChecked},
                {33184, u"Select All\tCtrl+A"},
                {33530, u"Select Items within Area Drawn"},
                kContextMenuSeparator,
                {33229, u"Next page"},
                {33227, u"Previous page"},
                {33188, u"Goto data record..."},
                {33189, u"Find data record..."},
                kContextMenuSeparator,
                {33293, u"Mouse Snap"},
                {33294, u"Keyboard Snap"}};
    // Edit Conditions is at position 5 here. BuildContextMenu later inserts Edit Data in front of
    // it, so the finished menu has one entry more than this list.
    case kContextMenuConditionalText: {
        ContextMenuList list = ContextMenuEdit();
        list.insert(list.end(), {{33352, u"Edit Conditions...", kContextMenuGrayed}, {57696, u"Font..."},
                                 {33322, u"Paragraph..."}, ContextMenuOrder(), kContextMenuSeparator});
        list.push_back(ContextMenuTieAndPosition(list));
        list.insert(list.end(), {{33573, u"Reduce to Fit Tied Object", kContextMenuChecked}, kContextMenuSeparator,
                                 {33128, u"Rotate 90° CW"}});
        return list;
    }
    // Position Object is a submenu with id 0 here, not the command 32964, so this list does not
    // use ContextMenuTieAndPosition and the rules for 32964 have no entry to act on.
    case kContextMenuBarcode: {
        ContextMenuList list = ContextMenuEdit();
        list.insert(list.end(),
                    {{33342, u"Edit Data"},
                     {32891, u"Replace «Names» with field names"},
                     {0, u"Condition", 0,
                      {{33394, u"Define..."}, {33449, u"Copy", kContextMenuGrayed},
                       {33451, u"Paste", kContextMenuGrayed}, {33446, u"Remove...", kContextMenuGrayed}}},
                     ContextMenuOrder(), kContextMenuSeparator,
                     {33443, u"2-D Barcode Properties...", kContextMenuChecked},
                     {33459, u"Locked Position", kContextMenuChecked},
                     {32965, u"Tie Object\tF2", kContextMenuChecked},
                     {0, u"Position Object\tF5", 0, ContextMenuPositions(true)},
                     kContextMenuSeparator, {33128, u"Rotate 90° CW"}, {196, u"Rotate/Flip..."},
                     {33344, u"Convert to Static Text"}});
        return list;
    }
    // One skeleton for three menus. The entry after the clipboard block depends on the kind of
    // image, Scale to Box is left out for a plain image, and Select Attached is left out for a
    // conditional one.
    case kContextMenuConditionalImage:
    case kContextMenuDataImage:
    case kContextMenuImage: {
        ContextMenuList list = ContextMenuEdit();
        if (resource == kContextMenuConditionalImage)
            list.push_back({33350, u"Edit Conditions...", kContextMenuGrayed});
        else if (resource == kContextMenuDataImage)
            list.push_back({33439, u"Edit Data-Driven Image...", kContextMenuGrayed});
        else
            list.push_back({32763, u"Replace Image..."});
        list.insert(list.end(), {ContextMenuBackground(), ContextMenuOrder(), kContextMenuSeparator});
        list.push_back(ContextMenuTieAndPosition(list));
        if (resource != kContextMenuImage)
            list.push_back({33450, u"Scale to Box", kContextMenuChecked});
        list.insert(list.end(), {{33512, u"Fit to page", kContextMenuGrayed}, kContextMenuSeparator});
        if (resource != kContextMenuConditionalImage)
            list.push_back({33480, u"Select Attached Box/Circle"});
        list.insert(list.end(), {{33128, u"Rotate 90° CW"},
                                 {33393, u"Change Image Page Number...", kContextMenuGrayed}});
        return list;
    }
    // Text and data box share the frame of this list. Background, Find, Replace and the «Names»
    // entry belong to the text; the barcode transform, Reduce to Fit and Convert to Static Text
    // belong to the data box.
    case kContextMenuText:
    case kContextMenuDataBox: {
        const bool text = resource == kContextMenuText;
        ContextMenuList list = ContextMenuEdit();
        list.insert(list.end(), {{33342, text ? u"Edit Text" : u"Edit Data"}, {57696, u"Font..."},
                                 {33322, u"Paragraph..."}});
        if (text)
            list.push_back(ContextMenuBackground());
        list.insert(list.end(), {ContextMenuOrder(), kContextMenuSeparator,
                                 {33443, u"2-D Barcode Properties...", kContextMenuChecked}});
        if (text) {
            list.push_back(kContextMenuSeparator);
        } else {
            list.insert(list.end(), {{33444, u"Apply Barcode Transform", kContextMenuChecked},
                                     {32966, u"Spell Checker..."}, kContextMenuSeparator});
        }
        list.push_back(ContextMenuTieAndPosition(list));
        if (text) {
            list.insert(list.end(), {kContextMenuSeparator, {57636, u"Find...\tCtrl+F"},
                                     {57641, u"Replace...\tCtrl+H"},
                                     {32891, u"Replace «Names» with field names"}, {32966, u"Spell Checker..."}});
        } else {
            list.push_back({33573, u"Reduce to Fit Tied Object", kContextMenuChecked});
        }
        list.insert(list.end(), {kContextMenuSeparator, {33480, u"Select Attached Box/Circle"},
                                 {33128, u"Rotate 90° CW"}, {33336, u"Remove Wrapping"},
                                 {33337, u"Remove Paragraph Markers"}});
        if (!text)
            list.push_back({33344, u"Convert to Static Text"});
        return list;
    }
    // Delete is the sole clipboard-block entry here, which is why BuildContextMenu skips the Cut,
    // Copy and Paste rules for this menu.
    case kContextMenuBackgroundImage:
        return {{33179, u"Delete\tDel"},
                {32763, u"Replace Image..."},
                {0, u"Position Object\tF5", 0, ContextMenuPositions(false)},
                ContextMenuBackground(),
                {33393, u"Change Image Page Number...", kContextMenuGrayed}};
    default:
        return ContextMenuShape(resource);
    }
}

// Works by command id, so submenu entries are addressed like top-level ones. BuildContextMenu also
// passes ids the current menu may lack, such as 33726, which just the multiple-up list contains.
void ContextMenuEnable(CMenu& menu, UINT id, bool on)
{
    menu.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// Writes the tick in both directions. Many entries start ticked in the tables, so a rule must pass
// false as well as true.
void ContextMenuCheck(CMenu& menu, UINT id, bool on)
{
    menu.CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// The pointer to member names the Symbology property that CarriesSymbology is to test.
bool ContextMenuIsTwoDimensional(const CFormText& text)
{
    return CarriesSymbology(text, &Symbology::twoDimensional);
}

// The barcode entries of a text or data box menu follow the object: ticked
// for a barcode, offered only for a 2-D one (its properties dialog).
void ContextMenuShowBarcodeEntries(CMenu& menu, const CFormText& text)
{
    // ChooseContextMenu sends barcodes to a menu of their own before it considers the text and
    // data box menus. For a menu it chose, barcode is therefore false here, and the call clears
    // both starting ticks and greys both entries.
    const bool barcode = text.IsBarcode();
    ContextMenuCheck(menu, 33443, barcode);
    ContextMenuEnable(menu, 33443, barcode && ContextMenuIsTwoDimensional(text));
    ContextMenuCheck(menu, 33444, barcode);
    ContextMenuEnable(menu, 33444, barcode);
}

// Joins the runs without a separator, so a name split by formatting, such as «Na in one run and
// me» in the next, is still found by TextHasGuillemetNames. No runs give an empty string.
CString ContextMenuTextOf(const CFormText& text)
{
    CString joined;
    for (int i = 0; i < text.runs.GetSize(); ++i)
        joined += text.runs[i].text;
    return joined;
}

// One of three signs is enough: a data file name, grouped field names or the state's noDataMode.
// The document's IsNoDataMode() then overrules whichever of them held.
bool ContextMenuHasDataSource(const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    return (!data.dataFileName.empty() || GroupsFieldNames(data) || data.noDataMode) && !doc.IsNoDataMode();
}

// The menu of a plain object of each kind; logos, graphs and OMR fields
// have none.
constexpr int kContextMenuOfKind[] = {
    kContextMenuLine, kContextMenuBox, kContextMenuCircle, kContextMenuPath, kContextMenuDataBox, kContextMenuText,
    0,                kContextMenuImage, 0,                0,               0,                   0,
};

// No form flag says whether the form uses rules, so any rule entry counts.
bool ContextMenuIsConditionalText(const CFormDataBox& box)
{
    // Looks at conditionalText and recordConditions but not at textConditions, so callers that
    // care about the latter test it themselves, as the barcode rules do.
    return box.conditionalText != 0 || !box.recordConditions.IsEmpty();
}

// With the image's file loaded: its page entry for a file of several pages,
// Scale to Box for a fitted or tied image, Fit to page for one larger than
// the page.
void ContextMenuImageFileRules(CMenu& m, CDravikDoc& doc, const CFormImage& image, bool tied)
{
    // Without a loaded image the sizes and page count are unknown, so the function returns early,
    // and the page and Fit to page entries keep the grey they start with.
    const CImageSuper* holder = image.imageHolder.get();
    if (!holder)
        return;
    ContextMenuEnable(m, ID_IMAGE_CHANGE_PAGE, holder->pageCount > 1);
    // A fitted image returns here before the size test, so Fit to page stays grey for it however
    // large its file is.
    if (image.fitToFrame) {
        ContextMenuEnable(m, ID_FORMAT_SCALETOBOX, true);
        ContextMenuCheck(m, ID_FORMAT_SCALETOBOX, true);
        return;
    }
    ContextMenuEnable(m, ID_FORMAT_SCALETOBOX, tied);
    // Converts pixels to dots at 300 per inch: 1200 pixels at a resolution of 150 give 2400. The
    // product is taken in 64 bits, since pixels * 300 would overflow an int above 7,158,278
    // pixels. With a resolution of 0 or less the pixel count is used unchanged, which also avoids
    // the division by zero.
    const auto dots = [](int pixels, int resolution) {
        return resolution > 0 ? static_cast<int64_t>(pixels) * 300 / resolution : int64_t{pixels};
    };
    const int64_t width = dots(holder->Width(), holder->XResolution());
    const int64_t height = dots(holder->Height(), holder->YResolution());
    // One side larger than the page is enough. The comparison is strict, so an image of exactly
    // the page's size leaves the entry grey.
    ContextMenuEnable(m, ID_IMAGE_FIT_TO_PAGE, width > ResolveValueUnitDots(doc, doc.PageSetup.pageWidth) ||
                                                   height > ResolveValueUnitDots(doc, doc.PageSetup.pageHeight));
}

// The group menu: the text entries need a text or plain data box, Font no
// barcode among them, and each Keep Only entry a member it would keep.
void ContextMenuGroupRules(CMenu& m, const CDravikDoc& doc)
{
    // A single pass over the members collects the flags and two bit sets of kinds, one for plain
    // and one for conditional members; the entries are set afterwards from these alone.
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    bool text = false;
    bool barcode = false;
    // Both flags start false for an empty group. Starting them at true would report "all grouped"
    // and "all in the background" for a group without members.
    bool allGrouped = !members.IsEmpty();
    bool allBackground = !members.IsEmpty();
    unsigned plainKinds = 0;
    unsigned conditionalKinds = 0;
    for (int i = 0; i < members.GetSize(); ++i) {
        CObject* object = members[i].object;
        const int kind = members[i].kind;
        // The kind is used as a shift count below, and shifting a 32-bit value by a negative count
        // or by 32 and more is undefined. A member skipped here has no influence on the flags
        // either.
        if (!object || kind < 0 || kind > 31)
            continue;
        const uint8_t* number = GroupNumberOf(object, kind);
        // A member without a group number counts like one whose number is 0: a single such member
        // makes allGrouped false and so allows the Keep Only entries.
        allGrouped = allGrouped && number && *number != 0;
        allBackground = allBackground && IsObjectOnBackgroundPlane(kind, object);
        (IsConditionalMember(object, kind) ? conditionalKinds : plainKinds) |= 1u << kind;
        // One barcode among the members is enough to grey Font. A plain text sets the text flag
        // even when it is a barcode, whereas a data box must be neither barcode nor conditional.
        if (IsTextObjectKind(kind)) {
            const auto& t = *static_cast<const CFormText*>(object);
            barcode = barcode || t.IsBarcode();
            // The order of the tests matters: the cast to CFormDataBox is reached after
            // IsPlainTextKind has said no, when the text object is a data box.
            text = text || IsPlainTextKind(kind) ||
                   (!t.IsBarcode() && !ContextMenuIsConditionalText(static_cast<const CFormDataBox&>(t)));
        }
    }
    for (const UINT id : {57636u, 57641u, 32966u})
        ContextMenuEnable(m, id, text);
    ContextMenuEnable(m, 57696, text && !barcode);
    // Ties a Keep Only command to the bit it needs: kind gives the bit's position, conditional
    // picks the set to look in.
    struct KeepOnlyEntry {
        UINT id;
        int kind;
        bool conditional;
    };
    // Conditional Line Items, 33388, has no row, so its state is settled by
    // ContextMenuDisableUnhandled alone.
    static constexpr KeepOnlyEntry kKeepOnly[] = {
        {ID_KEEP_ONLY_LINES, KindLine, false},
        {ID_KEEP_ONLY_BOXES, KindBox, false},
        {ID_KEEP_ONLY_CIRCLES, KindCircle, false},
        {ID_KEEP_ONLY_PATHS, KindPath, false},
        {ID_KEEP_ONLY_TEXT, KindText, false},
        {ID_KEEP_ONLY_IMAGES, KindImage, false},
        {ID_KEEP_ONLY_DATA, KindDataBox, false},
        {ID_KEEP_ONLY_DATA_CONDITIONS, KindDataBox, true},
        {ID_KEEP_ONLY_IMAGE_CONDITIONS, KindImage, true},
    };
    for (const KeepOnlyEntry& entry : kKeepOnly) {
        const unsigned held = entry.conditional ? conditionalKinds : plainKinds;
        // A group of one line and one conditional image has the line's bit in plainKinds and the
        // image's in conditionalKinds, so Lines and Image Conditions are offered and Images is
        // not. If all members already carry a group number, none of these nine entries is.
        ContextMenuEnable(m, entry.id, !allGrouped && (held & (1u << entry.kind)) != 0);
    }
    ContextMenuCheck(m, 33341, allBackground);
    // Only lines, boxes, circles, paths and OMR marks keep a drawing-order number.
    const unsigned numbered = (1u << KindLine) | (1u << KindBox) | (1u << KindCircle) | (1u << KindPath) |
                              (1u << KindOmr);
    // Both sets are joined first, so one numbered member of either sort keeps the Order entries
    // enabled for the group.
    if (((plainKinds | conditionalKinds) & numbered) == 0) {
        for (const UINT id : {33395u, 33396u, 33397u, 33398u})
            ContextMenuEnable(m, id, false);
    }
}

// An entry whose command nothing on the view's route takes is shown disabled,
// not offered to do nothing. Apply Barcode Transform stays so: a data box
// keeps no font-barcode flag or expression for it to turn.
void ContextMenuDisableUnhandled(CMenu& menu, CCmdTarget& route)
{
    // Calls itself for each submenu with the same route. It can take an entry away but enables
    // none, which makes it suitable as the last step.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item& item = menu.Items()[static_cast<size_t>(i)];
        // The submenu's own entry is left as it is, even when the recursion greys everything
        // inside it.
        if (item.popup) {
            ContextMenuDisableUnhandled(*menu.GetSubMenu(i), route);
            continue;
        }
        // Separators have no command to ask about, and an entry the rules have already greyed
        // needs no probe.
        if (item.separator || item.id == 0 || !item.enabled)
            continue;
        // A new probe for each entry, so that nothing a handler might store in it carries over to
        // the next question.
        CommandExtra probe;
        probe.probeOnly = true;
        // The entry is greyed by position because an id need not be unique within a menu, as 33530
        // shows; the position names exactly the entry that was probed.
        if (!route.OnCmdMsg(item.id, 0, &probe))
            menu.EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    }
}

}  // namespace

// Compares the start of the content, case included: "TEL:555" matches, "tel:555" and " TEL:555" do
// not. substr shortens itself to the available length, so content shorter than a prefix, or empty,
// just compares unequal. BuildContextMenu combines the result with qrCode to grey Edit Data.
bool IsBarcodeTemplateContent(std::u16string_view content)
{
    static constexpr std::u16string_view kPrefixes[] = {u"BEGIN:", u"TEL:",   u"SMTP:", u"SMSTO:",
                                                        u"MEBKM:", u"MECARD:", u"GEO:"};
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                       [content](std::u16string_view prefix) { return content.substr(0, prefix.size()) == prefix; });
}

// Testing the first « is enough, since a » that follows a later one follows the first too.
// "«Name»" and even "«»" give true, while "»Name«" gives false because the search starts behind
// the opening mark.
bool TextHasGuillemetNames(std::u16string_view content)
{
    const size_t open = content.find(u'\u00AB');
    return open != std::u16string_view::npos && content.find(u'\u00BB', open + 1) != std::u16string_view::npos;
}

// Selection mode wins over whatever tool mode is still stored. Otherwise the tool mode gives the
// command, and 0 stands for a mode without one; 6, 7, 11 and 12 are among those.
UINT DrawModeCommandForTool(EditMode editMode, int toolMode)
{
    if (editMode == EditMode::Selection)
        return 33136;
    switch (toolMode) {
    case 0: return 33519;
    case 1: return 33518;
    case 2: return 33521;
    case 3: return 33520;
    case 4: return 33522;
    case 5: return 33523;
    case 8: return 33524;
    case 9: return 33225;
    case 10: return 33224;
    case 13: return 33530;
    default: return 0;
    }
}

// The id is passed twice, once to find the entry and once as its new id, so the command stays the
// same. A percentage of 80 gives "Reduced tied text to 80%". The cut at 63 characters cannot bite:
// 21 characters of text, at most 11 for an int and the percent sign make 33.
void SetReduceTiedTextMenuLabel(CMenu& menu, int percentage)
{
    menu.ModifyMenu(33573, MF_BYCOMMAND, 33573,
                    platform::Format(u"Reduced tied text to %d%%", percentage).substr(0, 63));
}

// The order of the tests is the priority between menus, and 0 means that no menu is shown. The
// document may be null, which just skips the group test.
int ViewContextMenus::ChooseContextMenu(CDravikDoc* doc) const
{
    const Workspace* workspace = GetWorkspace();
    // Placement mode with an open job comes before everything else, so objects still selected on
    // the form do not influence the menu.
    if (view_.multiUpPlacementMode && workspace && workspace->JobOpen)
        return kContextMenuMultiUp;
    // A menu is given in these two modes; in any other edit mode the right click shows none.
    if (view_.editMode != EditMode::ToolArmed && view_.editMode != EditMode::Selection)
        return 0;
    // Stands before the group test, so with an armed tool and no selected kind the general menu
    // appears even if the document holds group members.
    if (view_.editMode == EditMode::ToolArmed && !view_.HasSelectedKind())
        return kContextMenuNothing;
    if (doc && !doc->GroupMembers[0].IsEmpty())
        return kContextMenuGroup;
    // The pointer must be tested before the casts below. A selected kind without an object gives
    // no menu, whereas selection mode with neither gives the general one.
    if (!view_.selectedObject)
        return view_.editMode == EditMode::Selection && !view_.HasSelectedKind() ? kContextMenuNothing : 0;
    const int kind = view_.selectedKind;
    if (IsTextObjectKind(kind)) {
        const auto& text = *static_cast<const CFormText*>(view_.selectedObject);
        // Tested before the conditions, so a conditional barcode gets the barcode menu; the rules
        // there handle its conditions.
        if (text.IsBarcode())
            return kContextMenuBarcode;
        if (IsDataBoxKind(kind) && ContextMenuIsConditionalText(static_cast<const CFormDataBox&>(text)))
            return kContextMenuConditionalText;
    } else if (IsPictureKind(kind)) {
        const auto& image = *static_cast<const CFormImage*>(view_.selectedObject);
        // Conditions come before the data-driven test, so an image with both gets the conditional
        // menu. The flag alone is not enough; the list must also hold something.
        if (image.hasConditions && !image.conditions.IsEmpty())
            return kContextMenuConditionalImage;
        if (image.dataDriven)
            return kContextMenuDataImage;
        // An image that is none of these falls through to the table and gets the plain image menu.
        if (view_.mouseTracking.templateItemSelected)
            return kContextMenuBackgroundImage;
    }
    // The table is indexed by kind and has 12 places, so it must follow the kinds' numbering. The
    // range check gives 0 for a kind below 0 or above 11, and so do the places that hold 0.
    return kind >= 0 && kind < static_cast<int>(std::size(kContextMenuOfKind)) ? kContextMenuOfKind[kind] : 0;
}

// Expects the number ChooseContextMenu gave for the present selection: the single-object cases
// cast and dereference selectedObject without testing it again. Common rules come first, then
// those of the chosen menu, so a later rule can override an earlier one.
std::shared_ptr<CMenu> ViewContextMenus::BuildContextMenu(int resource, CDravikDoc& doc)
{
    auto menu = std::make_shared<CMenu>(ContextMenuBuild(ContextMenuEntries(resource)));
    CMenu& m = *menu;
    const CMainFrame* frame = GetMainFrame();
    const Workspace* workspace = GetWorkspace();
    // Without a workspace the word is 0, which leaves both snap entries unticked.
    const uint32_t word0 = workspace ? workspace->m_Preferences.OptionWords[0] : 0;

    // Every menu: Show PDF as Data, clipboard entries, tie and order.
    const CVplJob* job = view_.placementSheet.PlacementJob(doc);
    ContextMenuCheck(m, ID_SHOW_PDF_AS_DATA,
                     workspace && (workspace->m_Preferences.OptionWords[3] & kContextMenuShowPdfAsData) != 0);
    // Needs a job that has image data and a non-empty source name; the tests run left to right so
    // that a null job is not dereferenced.
    ContextMenuEnable(m, ID_SHOW_PDF_AS_DATA, job && job->imageData && !job->imageSourceName.empty());
    if (resource != kContextMenuBackgroundImage) {
        ContextMenuEnable(m, 57635, view_.clipboard.CanCutOrCopy());
        ContextMenuEnable(m, 57634, view_.clipboard.CanCutOrCopy());
        // Paste depends on the frame's clipboard and not on the selection, so it can be enabled in
        // the menu for nothing selected.
        ContextMenuEnable(m, 57637, frame && ObjectClipboardHasContent(frame->m_ObjectClipboard));
    }
    if (view_.keyboard.HasSelection() && view_.textFormatting.SelectionCanBeTied()) {
        // With a group there may be no single selectedObject. Then tied is false: Tie Object stays
        // usable but unticked, and Position Object turns grey.
        const bool tied = view_.selectedObject && IsObjectAttached(view_.selectedKind, view_.selectedObject);
        ContextMenuCheck(m, 32965, tied);
        ContextMenuEnable(m, 32964, tied);
        ContextMenuCheck(m, 32964, tied && HasContainerPosition(view_.selectedKind, view_.editMode, view_.selectedObject, doc));
    } else {
        ContextMenuEnable(m, 32965, false);
        ContextMenuEnable(m, 32964, false);
    }
    // The range test relies on line, box, circle and path having neighbouring kind numbers.
    if (view_.selectedObject && view_.selectedKind >= KindLine && view_.selectedKind <= KindPath) {
        const int16_t* drawingOrder = BehaviourOfKind(view_.selectedKind)->DrawingOrder(*view_.selectedObject);
        // A kind that hands back no drawing-order field is treated as order 0.
        const int16_t order = drawingOrder ? *drawingOrder : 0;
        // The top object is the one just below NextDrawingOrder. With NextDrawingOrder 5, order 4
        // loses Bring to Front and Bring Forward, while order 3 keeps them.
        if (order >= 0 && order + 1 >= doc.NextDrawingOrder) {
            ContextMenuEnable(m, 33395, false);
            ContextMenuEnable(m, 33397, false);
        }
        // Negative orders count as already at the back, so both backward commands go grey; order 0
        // still keeps them.
        if (order < 0) {
            ContextMenuEnable(m, 33398, false);
            ContextMenuEnable(m, 33396, false);
        }
    } else if (view_.selectedObject &&
               (IsTextObjectKind(view_.selectedKind) || IsPictureKind(view_.selectedKind))) {
        // Texts, data boxes and images keep no drawing-order number: they
        // stay in their stacking order.
        for (const UINT id : {33395u, 33396u, 33397u, 33398u})
            ContextMenuEnable(m, id, false);
    }

    // Worked out once, because the rules for nothing selected, text, barcode and data-driven image
    // all use it.
    const bool hasData = ContextMenuHasDataSource(doc);
    switch (resource) {
    case kContextMenuNothing: {
        ContextMenuCheck(m, DrawModeCommandForTool(view_.editMode, view_.toolMode), true);
        // Listed by zoomStep and not by id: step 0 is 15%, step 4 is 33533 for 100%, step 8 is
        // Custom. The range check around the lookup keeps any other step from reading past the
        // nine places.
        static constexpr UINT kZoomEntries[] = {33539, 33538, 33532, 33536, 33533, 33534, 33535, 33540, 33537};
        if (view_.zoomScroll.zoomStep >= 0 && view_.zoomScroll.zoomStep < 9)
            ContextMenuCheck(m, kZoomEntries[view_.zoomScroll.zoomStep], true);
        // Mouse snap is bit 0 of the option word. Keyboard snap needs bits 4 and 5 both set: 0x31
        // ticks both entries, 0x10 ticks neither.
        ContextMenuCheck(m, 33293, (word0 & 1) != 0);
        ContextMenuCheck(m, 33294, ((word0 >> 4) & 3) == 3);
        ContextMenuCheck(m, 33178, (view_.viewPlanes & 0x08) != 0);
        // Without data the two condition tools and the four record commands go grey together.
        if (!hasData) {
            for (const UINT id : {33525u, 33526u, 33227u, 33229u, 33188u, 33189u})
                ContextMenuEnable(m, id, false);
        } else {
            // Previous and Next follow their commands' own states.
            for (const UINT id : {ID_INSERT_DATABACK, ID_INSERT_DATAFORWARD}) {
                CCmdUI state(id);
                // Runs the command's own update handler on a CCmdUI that has no menu behind it;
                // true asks, as in MFC, for a command without a handler to be disabled. The result
                // is then copied to the entry.
                state.DoUpdate(view_, true);
                ContextMenuEnable(m, id, state.IsEnabled());
            }
            if (view_.multiUpPlacementMode) {
                ContextMenuEnable(m, 33188, false);
                ContextMenuEnable(m, 33189, false);
            }
        }
        break;
    }
    case kContextMenuGroup:
        ContextMenuGroupRules(m, doc);
        break;
    case kContextMenuLine:
        ContextMenuCheck(m, 33341, static_cast<const CFormLine*>(view_.selectedObject)->backgroundPlane != 0);
        break;
    case kContextMenuBox:
    case kContextMenuCircle:
    case kContextMenuPath: {
        bool filled = false;
        // The value -1 stands for a path, which has no diagonals, and makes the loop below skip
        // them.
        int diagonal = -1;
        if (resource == kContextMenuBox) {
            const auto& box = *static_cast<const CFormBox*>(view_.selectedObject);
            ContextMenuCheck(m, 33341, box.backgroundPlane != 0);
            filled = box.filled != 0;
            diagonal = box.diagonals;
        } else if (resource == kContextMenuCircle) {
            const auto& circle = *static_cast<const CFormCircle*>(view_.selectedObject);
            ContextMenuCheck(m, 33341, circle.backgroundPlane != 0);
            filled = circle.filled != 0;
            diagonal = circle.diagonals;
        } else {
            const auto& path = *static_cast<const CFormPath*>(view_.selectedObject);
            ContextMenuCheck(m, 33341, path.backgroundPlane != 0);
            filled = path.filled != 0;
            // Both start false and are passed by reference for GetSelectionPathState to fill in.
            bool allClosed = false, someLong = false;
            GetSelectionPathState(view_.selectedKind, view_.editMode, view_.selectedObject, doc, allClosed, someLong);
            // Fill Color needs closed paths, while its tick shows whether there is a fill. Close
            // Path works the other way round: ticked when closed, enabled by someLong.
            ContextMenuEnable(m, 32744, allClosed);
            ContextMenuCheck(m, 32744, filled);
            // Adding or removing a point refers to a selected point, so both entries need at least
            // one highlighted handle.
            const bool picked = !view_.highlightedHandles.empty();
            ContextMenuEnable(m, 33421, picked);
            ContextMenuEnable(m, 33602, picked);
            ContextMenuCheck(m, 33408, allClosed);
            ContextMenuEnable(m, 33408, someLong);
            ContextMenuEnable(m, 33404, !path.closed);
        }
        ContextMenuEnable(m, 32764, filled);
        if (resource != kContextMenuPath)
            ContextMenuCheck(m, 32744, filled);
        if (diagonal >= 0) {
            // The index is the object's diagonals value, so 2 ticks 33575, the falling diagonal.
            // The loop writes all four, which also clears the ticks the tables start with.
            static constexpr UINT kDiagonalEntries[] = {33577, 33574, 33575, 33576};
            for (int v = 0; v < 4; ++v)
                ContextMenuCheck(m, kDiagonalEntries[v], diagonal == v);
        }
        // Leaves the switch, since the circle's menu has no corner entries.
        if (resource == kContextMenuCircle)
            break;
        int radius = 0;
        const bool uniform = view_.shapeCommands.GetSelectionCornerRadius(view_.editMode, doc, radius);
        // A radius of 0 counts as square when the whole selection agrees on it.
        ContextMenuCheck(m, 33399, uniform && radius == 0);
        // Clears the starting ticks first, because the chain below sets at most one of these and
        // clears none.
        for (const UINT id : {33400u, 33401u, 33402u, 33403u})
            ContextMenuCheck(m, id, false);
        // Greys the four rounded sizes and leaves 33399 out, so square corners remain on offer.
        if (!view_.shapeCommands.CanChangeCornerRoundness(view_.editMode, doc))
            for (const UINT id : {33400u, 33401u, 33402u, 33403u})
                ContextMenuEnable(m, id, false);
        const int largest = view_.shapeCommands.GetMaxCornerRadius(doc);
        // Allows one unit either way for rounding: 25 accepts 24 to 26.
        const auto near = [radius](int wanted) { return radius >= wanted - 1 && radius <= wanted + 1; };
        if (radius != 0) {
            // The fixed sizes are tested before the largest, so if the largest possible radius is
            // 25, a radius of 25 ticks Medium and not Maximum.
            if (near(12))
                ContextMenuCheck(m, 33400, true);
            else if (near(25))
                ContextMenuCheck(m, 33401, true);
            else if (near(37))
                ContextMenuCheck(m, 33402, true);
            else if (near(largest))
                ContextMenuCheck(m, 33403, true);
        } else if (uniform && resource == kContextMenuPath && largest <= 1) {
            // On a path whose largest radius is at most 1, a radius of 0 is within that same
            // tolerance of the maximum, so Maximum is ticked beside Miter corner.
            ContextMenuCheck(m, 33403, true);
        }
        break;
    }
    case kContextMenuText: {
        const auto& text = *static_cast<const CFormText*>(view_.selectedObject);
        // While the text is edited in place, Edit, Select Attached and the two Remove commands are
        // all withheld.
        ContextMenuEnable(m, 33342, !view_.editingInPlace);
        // A text keeps no background byte: 33341 is never checked for it.
        ContextMenuEnable(m, 57696, !text.IsBarcode());
        ContextMenuEnable(m, ID_SELECT_ATTACHED_CONTAINER,
                          !view_.editingInPlace && view_.selection.FindContainerOfTiedObject(doc, &text, KindText) != KindNone);
        // Replacing names needs both data and at least one «...» pair in the joined text.
        ContextMenuEnable(m, 32891, hasData && TextHasGuillemetNames(ContextMenuTextOf(text)));
        ContextMenuShowBarcodeEntries(m, text);
        ContextMenuEnable(m, 33337, !view_.editingInPlace);
        ContextMenuEnable(m, 33336, !view_.editingInPlace);
        break;
    }
    case kContextMenuDataBox:
    case kContextMenuConditionalText: {
        // Two menus share these rules, and some ids exist in one of them only: Convert to Static
        // Text, for example, is in the data box's list and not in the conditional one.
        ContextMenuEnable(m, 33342, !view_.editingInPlace);
        ContextMenuShowBarcodeEntries(m, *static_cast<const CFormText*>(view_.selectedObject));
        ContextMenuEnable(m, 33344, !view_.editingInPlace);
        ContextMenuEnable(m, 33336, !view_.editingInPlace);
        ContextMenuEnable(m, 33337, !view_.editingInPlace);
        {
            const auto& box = *static_cast<const CFormDataBox*>(view_.selectedObject);
            const bool tied = IsObjectAttached(KindDataBox, &box);
            // Reduce to Fit makes sense for a box tied to something, so the tick needs both the
            // tie and reduceToFit. In the conditional menu the label gives the percentage once it
            // is below 100; at 100 it stays as it was.
            ContextMenuEnable(m, ID_REDUCE_TO_FIT_TIED, tied);
            ContextMenuCheck(m, ID_REDUCE_TO_FIT_TIED, tied && box.reduceToFit);
            // A conditional area names how far its tied text is reduced.
            if (resource == kContextMenuConditionalText && tied && box.reduceToFit)
                if (const int percentage = TextShrinkPercentage(doc, box); percentage < 100)
                    SetReduceTiedTextMenuLabel(m, percentage);
            ContextMenuEnable(m, ID_SELECT_ATTACHED_CONTAINER,
                              !view_.editingInPlace && view_.selection.FindContainerOfTiedObject(doc, &box, KindDataBox) != KindNone);
        }
        if (resource == kContextMenuConditionalText) {
            const auto& box = *static_cast<const CFormDataBox*>(view_.selectedObject);
            // Position 5 is the first one after the clipboard block and its separator, so Edit
            // Data lands directly above Edit Conditions.
            m.InsertMenu(5, MF_BYPOSITION | MF_STRING, 33342, u"Edit Data");
            ContextMenuEnable(m, 33352, !box.textConditions.IsEmpty() || box.conditionalText != 0);
        }
        break;
    }
    case kContextMenuBarcode: {
        const auto& text = *static_cast<const CFormText*>(view_.selectedObject);
        ContextMenuEnable(m, 33394, true);
        ContextMenuCheck(m, 33443, true);
        // The data a barcode encodes may carry pasted merge names too.
        ContextMenuEnable(m, 32891, hasData && TextHasGuillemetNames(ContextMenuTextOf(text)));
        // Conversion applies to data boxes. The cast to CFormDataBox therefore stays in the else
        // branch, where the object is known not to be a plain text.
        if (IsPlainTextKind(view_.selectedKind)) {
            ContextMenuEnable(m, 33344, false);
        } else {
            const auto& box = static_cast<const CFormDataBox&>(text);
            // Any of the three kinds of condition switches the Condition submenu from defining to
            // editing: Define becomes Edit, and Copy and Remove are enabled. Paste keeps its grey.
            if (ContextMenuIsConditionalText(box) || !box.textConditions.IsEmpty()) {
                m.ModifyMenu(33342, MF_BYCOMMAND, 33342, u"Edit Data (edit condition to access all text)");
                m.ModifyMenu(33394, MF_BYCOMMAND, 33394, u"Edit...");
                ContextMenuEnable(m, 33449, true);
                ContextMenuEnable(m, 33446, true);
            } else {
                ContextMenuEnable(m, 33446, false);
            }
            ContextMenuEnable(m, 33344, true);
        }
        // The content of a QR template is edited in its 2-D properties.
        if (text.qrCode && IsBarcodeTemplateContent(ContextMenuTextOf(text)))
            ContextMenuEnable(m, 33342, false);
        break;
    }
    case kContextMenuImage:
    case kContextMenuDataImage:
    case kContextMenuConditionalImage:
    case kContextMenuBackgroundImage: {
        const auto& image = *static_cast<const CFormImage*>(view_.selectedObject);
        ContextMenuCheck(m, 33341, image.inBackground != 0);
        // The field index counts from 0, so with 3 fields an index of 3 no longer points at one
        // and the entry stays grey.
        if (resource == kContextMenuDataImage)
            ContextMenuEnable(m, 33439, hasData && image.dataFieldIndex < doc.DataState.fields.Count());
        if (resource == kContextMenuConditionalImage)
            ContextMenuEnable(m, 33350, true);
        // The tie is worked out here and passed on, since the function sets Scale to Box from it
        // for an image that is not fitted.
        ContextMenuImageFileRules(m, doc, image, IsObjectAttached(KindImage, &image));
        ContextMenuEnable(m, ID_SELECT_ATTACHED_CONTAINER,
                          view_.selection.FindContainerOfTiedObject(doc, &image, KindImage) != KindNone);
        break;
    }
    default:
        break;
    }
    // Has to stay behind all the rules above. An enable after this call could offer a command that
    // nothing on the view's route takes.
    ContextMenuDisableUnhandled(m, view_);
    return menu;
}

// Passes through a series of early returns and shows a menu if none applies. The screen point
// places the menu; the client point stored at the right press decides whether the click was inside
// the view.
void ViewContextMenus::OnContextMenu(POINT screen)
{
    // The flag works once: it swallows this request and is reset, so the next right click opens a
    // menu again.
    if (view_.mouseTracking.contextMenuSuppressed) {
        view_.mouseTracking.contextMenuSuppressed = false;
        return;
    }
    if (view_.mouseTracking.dragCancelled)
        return;
    // The host gives the screen point; the right press kept the client one.
    const POINT client = view_.mouseTracking.contextPoint;
    const SIZE size = view_.zoomScroll.ClientSize();
    // The right and bottom edges are exclusive: in a client area 800 wide, x = 799 is inside and x
    // = 800 is not.
    if (client.x < 0 || client.y < 0 || client.x >= size.cx || client.y >= size.cy)
        return;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const int resource = ChooseContextMenu(doc);
    if (resource == 0)
        return;
    // The local pointer owns the menu until the method ends, so the menu outlives its tracking.
    const std::shared_ptr<CMenu> menu = BuildContextMenu(resource, *doc);
    // Set just around the tracking call, so that code running while the menu is open can tell.
    contextMenuShown = true;
    menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, &view_);
    contextMenuShown = false;
}

LRESULT ViewContextMenus::OnContextMenuMessage(WPARAM, LPARAM point)
{
    // The two 16-bit halves are cast to signed values, because a monitor left of or above the main
    // one has negative coordinates: 0xFFF6 must become -10 and not 65526.
    const POINT screen{static_cast<int16_t>(point & 0xFFFF), static_cast<int16_t>((point >> 16) & 0xFFFF)};
    OnContextMenu(screen);
    return 0;
}

// The commands this part takes, added to the view's message map.
void ViewContextMenus::AddCommands(MessageMapOf<CDravikView>& map)
{
    // The member pointer to contextMenus lets one map serve the view class: the handler runs on
    // the ViewContextMenus part of whichever view gets the message.
    map.Message(WM_CONTEXTMENU, &CDravikView::contextMenus, &ViewContextMenus::OnContextMenuMessage);
}
