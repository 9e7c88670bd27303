#include "gui/RibbonLayout.h"

#include "app/FrameCommandIds.h"
#include "view/ViewCommandIds.h"

namespace gui {
namespace {

using K = RibbonElementKind;

constexpr RibbonElement kJob[] = {
    {K::Button, ID_CREATE_NEW_JOB, u"New Job"},
    {K::Button, ID_SHOW_STARTUP_MENU, u"Welcome Menu"},
    {K::Button, ID_PREFERENCES, u"Options"},
};
constexpr RibbonElement kOutput[] = {
    {K::Button, ID_CREATE_PDF, u"Create PDF"},
    {K::Button, ID_VIEW_CURRENT_PDF, u"View PDF"},
    {K::Button, ID_SAVE_TO_ARCHIVE, u"Save to Archive"},
};
constexpr RibbonElement kFont[] = {
    {K::Combo, ID_SELECT_FONT, u"Font"},
    {K::Combo, ID_SELECT_FONT_SIZE, u"Size"},
    {K::Toggle, ID_BOLD, u"Bold"},
    {K::Toggle, ID_ITALIC, u"Italic"},
    {K::Toggle, ID_UNDERLINE, u"Underline"},
};
constexpr RibbonElement kParagraph[] = {
    {K::Toggle, ID_ALIGN_LEFT, u"Left"},
    {K::Toggle, ID_ALIGN_CENTER, u"Center"},
    {K::Toggle, ID_ALIGN_RIGHT, u"Right"},
    {K::Toggle, ID_ALIGN_JUSTIFY, u"Justify"},
};
constexpr RibbonGroup kHome[] = {
    {u"Job", kJob},
    {u"Output", kOutput},
    {u"Font", kFont},
    {u"Paragraph", kParagraph},
};

constexpr RibbonElement kPage[] = {
    {K::Button, ID_PAGE_MARGINS, u"Margins"},
    {K::Button, ID_ORIENTATION, u"Orientation"},
    {K::Button, ID_PAGE_SIZE, u"Size"},
};
constexpr RibbonElement kPaper[] = {
    {K::Button, ID_PAPER_ORIENTATION, u"Orientation"},
    {K::Button, ID_PAPER_SIZE, u"Size"},
};
constexpr RibbonElement kCropMarks[] = {
    {K::Button, ID_EDIT_CROP_MARKS, u"Edit"},
    {K::Button, ID_REMOVE_CROP_MARKS, u"Remove"},
    {K::Toggle, ID_VIEW_CROP_MARKS, u"Show"},
};
constexpr RibbonElement kBackground[] = {
    {K::Button, ID_FRONT_BACKGROUND_FORM, u"Front"},
    {K::Button, ID_BACK_BACKGROUND_FORM, u"Back"},
};
constexpr RibbonGroup kPageLayout[] = {
    {u"Page", kPage},
    {u"Paper", kPaper},
    {u"Crop Marks", kCropMarks},
    {u"Background Form", kBackground},
};

constexpr RibbonElement kFields[] = {
    {K::Button, ID_FIELD_SELECTION, u"Field Selection"},
    {K::Button, ID_SELECT_FIELD, u"Select Field"},
    {K::Button, ID_SELECTED_FIELD_NAMES, u"Field Names"},
};
constexpr RibbonElement kRecords[] = {
    {K::Button, ID_DATA_POSITION, u"Record"},
    {K::Button, ID_LAST_DATA_RECORD, u"Last Record"},
};
constexpr RibbonElement kDataSource[] = {
    {K::Button, ID_IMPORT_DATA, u"Insert Data"},
    {K::Button, ID_IMPORT_PDFDATA, u"Insert Image Data"},
    {K::Toggle, ID_VIEW_DATA_FILE, u"View Data"},
};
constexpr RibbonElement kVariables[] = {
    {K::Button, IDC_DATA_EDITVARIABLES, u"Edit"},
};
constexpr RibbonGroup kData[] = {
    {u"Data File", kDataSource},
    {u"Fields", kFields},
    {u"Variables", kVariables},
    {u"Records", kRecords},
};

constexpr RibbonElement kShow[] = {
    {K::Toggle, ID_SHOW_GRID, u"Grid"},
    {K::Toggle, ID_SHOW_RULERS, u"Rulers"},
    {K::Toggle, ID_SHOW_MARGINS, u"Margins"},
    {K::Toggle, ID_SHOW_INVISIBLE_LINES, u"Invisible Lines"},
    {K::Toggle, ID_SHOW_MAGENTA, u"Magenta"},
    {K::Toggle, ID_SHOW_PAPER_CUTS, u"Paper Cuts"},
};
constexpr RibbonElement kWindow[] = {
    {K::Button, ID_WINDOW_MANAGER, u"Windows"},
    {K::Button, ID_CUSTOMIZE, u"Customize"},
    {K::Button, ID_HELP, u"Help"},
};
constexpr RibbonGroup kView[] = {
    {u"Show", kShow},
    {u"Window", kWindow},
};

constexpr RibbonCategory kCategories[] = {
    {u"Home", kHome},
    {u"Page Layout", kPageLayout},
    {u"Data", kData},
    {u"View", kView},
};

}  // namespace

std::span<const RibbonCategory> RibbonCategories()
{
    return kCategories;
}

}  // namespace gui
