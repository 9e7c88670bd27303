/*
 * Holds the ribbon's content as static tables: elements are gathered into groups, groups into
 * categories, and RibbonCategories hands out the top table. Each level views the one below through
 * a std::span, so nothing is copied and a table must stand above the one that names it. An
 * element's kind, together with whether it has a menu, decides how it acts, and its id ties it to
 * the frame's command. The tables are compile-time constants except the drawing tools, whose
 * barcode menu BarcodeMenu builds at run time.
 */
#include "gui/RibbonLayout.h"

#include <vector>

#include "app/FrameCommandIds.h"
#include "gui/RibbonBarcodeMenu.h"
#include "gui/RibbonGalleries.h"
#include "view/BarcodeCommands.h"
#include "view/ViewCommandIds.h"

namespace gui {

// Callers get a view of a vector that is built on the first call, not changed afterwards and kept
// until the program ends, so the span may be stored, as kDrawing does.
std::span<const RibbonMenuItem> BarcodeMenu()
{
    static const std::vector<RibbonMenuItem> items = [] {
        std::vector<RibbonMenuItem> made;
        // The third field stays empty, so BuildRibbonMenu makes each entry a plain command, not a
        // sub-menu. The label is a bare pointer: the caption's text must outlive the menu.
        for (const BarcodeMenuEntry& entry : BarcodeMenuEntries())
            made.push_back(RibbonMenuItem{entry.id, entry.caption});
        return made;
    }();
    return items;
}

namespace {

using K = RibbonElementKind;

constexpr RibbonElement kJob[] = {
    {K::Button, ID_CREATE_NEW_JOB, u"New Job", "document-new"},
    {K::Button, ID_SHOW_STARTUP_MENU, u"Welcome Menu", "go-home"},
    {K::Button, ID_PREFERENCES, u"Options", "emblem-system"},
};
constexpr RibbonElement kOutput[] = {
    {K::Button, ID_CREATE_PDF, u"Create PDF", "document-send"},
    {K::Button, ID_VIEW_CURRENT_PDF, u"View PDF", "document-print-preview"},
    {K::Button, ID_SAVE_TO_ARCHIVE, u"Save to Archive", "package-x-generic"},
};
// Combos name no icon and no menu, so both take the struct's defaults, nullptr and an empty span.
constexpr RibbonElement kFont[] = {
    {K::Combo, ID_SELECT_FONT, u"Font"},
    {K::Combo, ID_SELECT_FONT_SIZE, u"Size"},
    {K::Toggle, ID_BOLD, u"Bold", "format-text-bold"},
    {K::Toggle, ID_ITALIC, u"Italic", "format-text-italic"},
    {K::Toggle, ID_UNDERLINE, u"Underline", "format-text-underline"},
};
constexpr RibbonElement kParagraph[] = {
    {K::Toggle, ID_ALIGN_LEFT, u"Left", "format-justify-left"},
    {K::Toggle, ID_ALIGN_CENTER, u"Center", "format-justify-center"},
    {K::Toggle, ID_ALIGN_RIGHT, u"Right", "format-justify-right"},
    {K::Toggle, ID_ALIGN_JUSTIFY, u"Justify", "format-justify-fill"},
};
// The id is both the command sent on typing and the key to the text shown, so a new id here must
// be known to the frame for both uses.
constexpr RibbonElement kPosition[] = {
    {K::Edit, ID_FORMAT_X, u"X"},
    {K::Edit, ID_FORMAT_Y, u"Y"},
    {K::Edit, ID_FORMAT_WIDTH, u"Width"},
    {K::Edit, ID_FORMAT_HEIGHT, u"Height"},
};
// The drawing tools: each arms the view for its next press; the view's
// update handlers check the armed one. Insert Barcode is a split button:
// its menu chooses the symbology.
const RibbonElement kDrawing[] = {
    {K::Toggle, ID_DRAWING_SELECT, u"Select object", "edit-select"},
    {K::Toggle, ID_TEXTDRAW, u"Text/Data Draw", "insert-text"},
    {K::Toggle, ID_LINEDRAW, u"Line Draw", "list-remove"},
    {K::Toggle, ID_BOXDRAW, u"Box Draw", "media-playback-stop"},
    {K::Toggle, ID_CIRCLEDRAW, u"Circle Draw", "media-record"},
    {K::Toggle, ID_PATHDRAW, u"Path Draw", "go-jump"},
    {K::Toggle, ID_INSERT_BARCODE, u"Insert Barcode", "insert-object", BarcodeMenu()},
    {K::Toggle, ID_INSERT_CONDITIONALTEXT, u"Conditional text", "edit-find-replace"},
    {K::Toggle, ID_INSERT_CONDITIONALIMAGE, u"Conditional image", "image-x-generic"},
    {K::Button, ID_IMPORT_IMAGE, u"Image", "insert-image"},
};
// The group selection's commands: keeping it as a group, lining its
// members up on the first one and giving them its size.
constexpr RibbonMenuItem kAlignGallery[] = {
    {ID_ALIGNLEFT, u"Align Left"},     {ID_ALIGNRIGHT, u"Align Right"},   {ID_ALIGNHCENTER, u"Align Center"},
    {ID_ALIGNTOP, u"Align Top"},       {ID_ALIGNBOTTOM, u"Align Bottom"}, {ID_ALIGNVCENTER, u"Align Middle"},
};
// Align has a menu, so a press opens kAlignGallery and does not send ID_ALIGNMENTS; the other
// entries send their command at once.
constexpr RibbonElement kArrange[] = {
    {K::Button, ID_FORMAT_KEEPGROUP, u"Group", "selection-mode"},
    {K::Button, ID_FORMAT_UNGROUP, u"Ungroup", "edit-clear-all"},
    {K::Button, ID_ALIGNMENTS, u"Align", "format-justify-left", kAlignGallery},
    {K::Button, ID_SAME_WIDTH, u"Same Width", "view-dual"},
    {K::Button, ID_SAME_HEIGHT, u"Same Height", "view-continuous"},
    {K::Button, ID_SAME_SIZE, u"Same Width and Height", "zoom-fit-best"},
};
// A group's element count comes from the array's type when the span is made, so a row added to
// kJob shows up here with no other edit.
constexpr RibbonGroup kHome[] = {
    {u"Job", kJob},
    {u"Output", kOutput},
    {u"Font", kFont},
    {u"Position", kPosition},
};

// All three open a gallery. The table is constexpr, so the galleries must be constants with static
// storage; a menu built at run time could not stand here.
constexpr RibbonElement kPage[] = {
    {K::Button, ID_PAGE_MARGINS, u"Margins", "view-paged", kMarginsGallery},
    {K::Button, ID_ORIENTATION, u"Orientation", "object-rotate-right", kPageOrientationGallery},
    {K::Button, ID_PAGE_SIZE, u"Size", "zoom-fit-best", kPageSizeGallery},
};
// Multiple-Up is the one entry without a gallery: it sends ID_MULTIUP_SETTINGS, while its
// neighbours open their menus.
constexpr RibbonElement kPaper[] = {
    {K::Button, ID_PAPER_ORIENTATION, u"Orientation", "object-rotate-left", kPaperOrientationGallery},
    {K::Button, ID_PAPER_SIZE, u"Size", "document-page-setup", kPaperSizeGallery},
    {K::Button, ID_MULTIUP_SETTINGS, u"Multiple-Up", "view-app-grid"},
    {K::Button, ID_OUTPUT_DUPLEX_MENU, u"Duplex", "document-print", kDuplexGallery},
};
constexpr RibbonElement kCropMarks[] = {
    {K::Button, ID_EDIT_CROP_MARKS, u"Edit", "edit-select"},
    {K::Button, ID_REMOVE_CROP_MARKS, u"Remove", "edit-delete"},
    {K::Toggle, ID_VIEW_CROP_MARKS, u"Show", "view-reveal"},
};
constexpr RibbonElement kBackground[] = {
    {K::Button, ID_FRONT_BACKGROUND_FORM, u"Front", "go-first"},
    {K::Button, ID_BACK_BACKGROUND_FORM, u"Back", "go-last"},
};
constexpr RibbonGroup kPageLayout[] = {
    {u"Page", kPage},
    {u"Paper", kPaper},
    {u"Crop Marks", kCropMarks},
    {u"Background Form", kBackground},
};

constexpr RibbonElement kFields[] = {
    {K::Button, ID_FIELD_SELECTION, u"Field Selection", "edit-find"},
    {K::Button, ID_SELECT_FIELD, u"Select Field", "edit-select-all"},
    {K::Button, ID_DATA_SELECTED, u"Field Names", "view-list-bullet"},
};
// The record boxes show and set the current record and the count; the
// buttons walk the data as the view's commands do.
constexpr RibbonElement kRecords[] = {
    {K::Button, ID_INSERT_DATAREWIND, u"First Record", "go-first"},
    {K::Button, ID_INSERT_DATABACK, u"Previous", "go-previous"},
    {K::Edit, ID_DATA_POSITION, u"Record"},
    {K::Edit, ID_LAST_DATA_RECORD, u"of"},
    {K::Button, ID_INSERT_DATAFORWARD, u"Next", "go-next"},
    {K::Button, ID_INSERT_DATAEND, u"Last Record", "go-last"},
    {K::Button, ID_DATA_GOTO, u"Go to Record", "go-jump"},
};
constexpr RibbonElement kDataSource[] = {
    {K::Button, ID_IMPORT_DATA, u"Insert Data", "document-open"},
    {K::Button, ID_IMPORT_PDFDATA, u"Insert Image Data", "insert-image"},
    {K::Toggle, ID_VIEW_DATA_FILE, u"View Data", "view-list"},
};
constexpr RibbonElement kVariables[] = {
    {K::Button, IDC_DATA_EDITVARIABLES, u"Edit", "document-edit"},
};
// Readers of the span see the order of this table, not that of the definitions above: kFields is
// defined first but comes second.
constexpr RibbonGroup kData[] = {
    {u"Data File", kDataSource},
    {u"Fields", kFields},
    {u"Variables", kVariables},
    {u"Records", kRecords},
};

constexpr RibbonElement kShow[] = {
    {K::Toggle, ID_SHOW_GRID, u"Grid", "view-grid"},
    {K::Toggle, ID_SHOW_RULERS, u"Rulers", "view-continuous"},
    {K::Toggle, ID_SHOW_MARGINS, u"Margins", "view-paged"},
    {K::Toggle, ID_SHOW_INVISIBLE_LINES, u"Invisible Lines", "view-conceal"},
    {K::Toggle, ID_SHOW_MAGENTA, u"Magenta", "color-select"},
    {K::Toggle, ID_SHOW_PAPER_CUTS, u"Paper Cuts", "edit-cut"},
};
constexpr RibbonElement kWindow[] = {
    {K::Button, ID_WINDOW_MANAGER, u"Windows", "view-dual"},
    {K::Button, ID_CUSTOMIZE, u"Customize", "open-menu"},
    {K::Button, ID_HELP, u"Help", "help-browser"},
    {K::Button, ID_APP_ABOUT, u"About", "help-about"},
};
constexpr RibbonGroup kView[] = {
    {u"Show", kShow},
    {u"Window", kWindow},
};

// The drawing tools and the paragraph have a tab of their own, so that Home
// fits a narrow window.
constexpr RibbonGroup kFormatText[] = {
    {u"Drawing", kDrawing},
    {u"Paragraph", kParagraph},
};

constexpr RibbonGroup kFormat[] = {
    {u"Arrange", kArrange},
};

// kFormatText can be constant although kDrawing is not, because a span needs only the array's
// address and length. The drawing elements themselves are filled in during start-up, so read the
// tables after that.
constexpr RibbonCategory kCategories[] = {
    {u"Home", kHome},
    {u"Format Text", kFormatText},
    {u"Format", kFormat},
    {u"Page Layout", kPageLayout},
    {u"Data", kData},
    {u"View", kView},
};

}  // namespace

std::span<const RibbonCategory> RibbonCategories()
{
    // The array has static storage, so callers may keep the span and pointers into it.
    return kCategories;
}

}  // namespace gui
