#pragma once

// Command ids the design view handles.

#include "platform/ui/WinTypes.h"

// The data display: the data window and field names in place of data.
inline constexpr UINT ID_VIEW_DATA_SELECTIONS = 33308;
inline constexpr UINT ID_VIEW_DATA_WINDOW = 33309;
inline constexpr UINT ID_VIEW_FIELD_NAMES = 33361;

// Walking through the data records.
inline constexpr UINT ID_INSERT_DATAREWIND = 33226;
inline constexpr UINT ID_INSERT_DATABACK = 33227;
inline constexpr UINT ID_INSERT_DATAFORWARD = 33229;
inline constexpr UINT ID_INSERT_DATAEND = 33230;
inline constexpr UINT ID_DATA_GOTO = 33188;  // menus only
inline constexpr UINT ID_DATA_FIND = 33189;  // menus only

// The design view's rotation.
inline constexpr UINT ID_DESIGN_ROTATION_ALLOW = 33354;  // as normal rotation
inline constexpr UINT ID_DESIGN_ROTATION_NORMAL = 33355;
inline constexpr UINT ID_DESIGN_ROTATION_180 = 33356;
inline constexpr UINT ID_DESIGN_ROTATION_90 = 33357;   // clockwise
inline constexpr UINT ID_DESIGN_ROTATION_270 = 33358;  // 90 degrees counter-clockwise

// The letter case of the selected text.
inline constexpr UINT ID_TEXT_TITLE_CASE = 33028;
inline constexpr UINT ID_TEXT_LOWER_CASE = 33029;
inline constexpr UINT ID_TEXT_UPPER_CASE = 33030;
inline constexpr UINT ID_TEXT_SENTENCE_CASE = 33031;

// The planes the view shows.
inline constexpr UINT ID_SHOW_PLANES = 33332;
inline constexpr UINT ID_SHOW_STATIC_PLANE = 33333;
inline constexpr UINT ID_SHOW_DATA_PLANE = 33334;
inline constexpr UINT ID_SHOW_BACKGROUND_PLANE = 33335;
inline constexpr UINT ID_SHOW_TEMPLATE_BACKGROUND = 33587;

// The drawing tools and the selection tool.
inline constexpr UINT ID_IMPORT_IMAGE = 33210;
inline constexpr UINT ID_IMPORT_TEXT = 33211;
inline constexpr UINT ID_IMPORT_DATA = 33222;
inline constexpr UINT ID_INSERT_CONDITIONALIMAGE = 33224;
inline constexpr UINT ID_INSERT_CONDITIONALTEXT = 33225;
inline constexpr UINT ID_DRAWING_SELECT = 33136;
inline constexpr UINT ID_EDIT_SELECTALL = 33184;
inline constexpr UINT ID_CONDITIONALIMAGE_EDIT = 33350;
inline constexpr UINT ID_CONDITIONALTEXT_NEW = 33351;
inline constexpr UINT ID_CONDITIONALTEXT_EDIT = 33352;
inline constexpr UINT ID_BOXDRAW = 33518;
inline constexpr UINT ID_LINEDRAW = 33519;
inline constexpr UINT ID_PATHDRAW = 33520;
inline constexpr UINT ID_CIRCLEDRAW = 33521;
inline constexpr UINT ID_TEXTDRAW = 33523;
inline constexpr UINT ID_CONDITIONALTEXT_DRAW = 33525;
inline constexpr UINT ID_CONDITIONALIMAGE_DRAW = 33526;
inline constexpr UINT ID_SELECT = 33527;
inline constexpr UINT ID_IMPORT_PDFDATA = 33547;
inline constexpr UINT ID_IMAGE_IMPORT_NEW = 33565;
inline constexpr UINT ID_IMAGE_IMPORT_BACKGROUND = 33566;
inline constexpr UINT ID_LOCATE_CREASE = 33567;
inline constexpr UINT ID_LOCATE_PERFORATION = 33568;
// Zoom, the zoom-area tool and the keys that zoom or resize.
inline constexpr UINT ID_ZOOM_15 = 33539;
inline constexpr UINT ID_ZOOM_25 = 33538;
inline constexpr UINT ID_ZOOM_50 = 33532;
inline constexpr UINT ID_ZOOM_75 = 33536;
inline constexpr UINT ID_ZOOM_100 = 33533;
inline constexpr UINT ID_ZOOM_NORMAL = 32830;
inline constexpr UINT ID_ZOOM_200 = 33534;
inline constexpr UINT ID_ZOOM_300 = 33535;
inline constexpr UINT ID_ZOOM_FIT = 33540;
inline constexpr UINT ID_ZOOM_CUSTOM = 33537;
inline constexpr UINT ID_ZOOMRECT = 33191;
inline constexpr UINT ID_ZOOM_CHANGE = 33326;
inline constexpr UINT ID_ZOOM_MAGNIFY = 33187;
inline constexpr UINT ID_ZOOM_DEMAGNIFY = 33186;
inline constexpr UINT ID_ZOOM_NATURAL_OR_FIT = 33213;
inline constexpr UINT ID_ZOOM_STEP_LARGER = 33214;
inline constexpr UINT ID_ZOOM_STEP_SMALLER = 33215;
inline constexpr UINT ID_SAME_WIDTH = 33145;
inline constexpr UINT ID_SAME_HEIGHT = 33146;
inline constexpr UINT ID_SAME_SIZE = 33147;

// Repaint, background plane and small view commands.
inline constexpr UINT ID_EDIT_BACKGROUND = 33178;
inline constexpr UINT ID_SHOW_PDF_AS_DATA = 33726;
inline constexpr UINT ID_VIEW_REFRESH = 33310;
inline constexpr UINT ID_INSERT_SYMBOL = 33233;
inline constexpr UINT ID_IMAGE_FIT_TO_PAGE = 33512;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_TOOLS_SPELLCHECK = 32966;
inline constexpr UINT ID_EDIT_FIND = 57636;
inline constexpr UINT ID_EDIT_REPLACE = 57641;
inline constexpr UINT ID_REPLACE_IMAGE = 32763;
// Undo and redo of page edits.
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
// The job's multiple-up settings.
inline constexpr UINT ID_MULTIUP_SETTINGS = 33254;
// Quarter turns and flips, drawing order, Delete and snap switches.
inline constexpr UINT ID_EDIT_TEXTDIRECTION = 33114;
inline constexpr UINT ID_ROTATE_0 = 33127;
inline constexpr UINT ID_ROTATE_90 = 33128;
inline constexpr UINT ID_ROTATE_270 = 33129;
inline constexpr UINT ID_ROTATE_180 = 33130;
inline constexpr UINT ID_TOOLS_ROTATE90 = 33217;
inline constexpr UINT ID_TOOLS_ROTATE270 = 33218;
inline constexpr UINT ID_TOOLS_FLIPHORIZONTAL = 33220;
inline constexpr UINT ID_TOOLS_FLIPVERTICAL = 33221;
inline constexpr UINT ID_RESET_ROTATION = 33197;
inline constexpr UINT ID_FORMAT_ORDER_FRONT = 33395;
inline constexpr UINT ID_FORMAT_ORDER_BACK = 33396;
inline constexpr UINT ID_FORMAT_ORDER_FORWARD = 33397;
inline constexpr UINT ID_FORMAT_ORDER_BACKWARD = 33398;
inline constexpr UINT ID_FORMAT_ORDERFORWARD = 33287;
inline constexpr UINT ID_FORMAT_ORDERBACKWARD = 33288;
inline constexpr UINT ID_EDIT_DELETE_OBJECT = 33179;
inline constexpr UINT ID_MOUSE_SNAP = 33293;
inline constexpr UINT ID_KEYBOARD_SNAP = 33294;

// Nudging the selection one keyboard step.
inline constexpr UINT ID_ARRANGE_NUDGELEFT = 33161;
inline constexpr UINT ID_ARRANGE_NUDGERIGHT = 33162;
inline constexpr UINT ID_ARRANGE_NUDGEUP = 33163;
inline constexpr UINT ID_ARRANGE_NUDGEDOWN = 33164;
inline constexpr UINT ID_NUDGE = 33212;

// Attaching objects and their position in the box (owner: place).
inline constexpr UINT ID_FORMAT_POSITIONOBJECT = 32964;
inline constexpr UINT ID_FORMAT_TIEOBJECT = 32965;
inline constexpr UINT ID_POSITION_TOPLEFT = 33117;
inline constexpr UINT ID_POSITION_BOTTOMRIGHT = 33125;
inline constexpr UINT ID_POSITION_CENTER = 33121;
inline constexpr UINT ID_POSITION_BOTTOMLEFT = 33123;
// Insert Barcode, its symbologies and the 2-D barcode properties (owner:
// place); the 2-D symbologies' ids are their rows' in model/Symbology.cpp.
inline constexpr UINT ID_INSERT_BARCODE = 32725;
inline constexpr UINT ID_INSERT_BARCODE_2OF5CHKSUM = 33236;
inline constexpr UINT ID_INSERT_BARCODE_2OF5 = 33237;
inline constexpr UINT ID_INSERT_BARCODE_CODE39ASCII = 33238;
inline constexpr UINT ID_INSERT_BARCODE_CODE39 = 33239;
inline constexpr UINT ID_INSERT_BARCODE_CODE128COMP = 33240;
inline constexpr UINT ID_INSERT_BARCODE_CODE128UNCOMP = 33241;
inline constexpr UINT ID_INSERT_BARCODE_EAN8 = 33242;
inline constexpr UINT ID_INSERT_BARCODE_EAN13 = 33243;
inline constexpr UINT ID_INSERT_BARCODE_EAN128 = 33244;
inline constexpr UINT ID_INSERT_BARCODE_2OF7 = 33298;
inline constexpr UINT ID_BARCODE_PROPERTIES = 33443;
// Image commands (owner: place).
inline constexpr UINT ID_FORMAT_SCALETOBOX = 33450;
inline constexpr UINT ID_FORMAT_IMAGESCALE = 33345;
// Clipboard, context menus, corner roundness and the path and shape
// commands of the object context menus (owner: clip).
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_CORNER_SQUARE = 33399;
inline constexpr UINT ID_CORNER_SMALL = 33400;
inline constexpr UINT ID_CORNER_MEDIUM = 33401;
inline constexpr UINT ID_CORNER_LARGE = 33402;
inline constexpr UINT ID_CORNER_MAXIMUM = 33403;
inline constexpr UINT ID_CORNER_CUSTOM = 33599;
inline constexpr UINT ID_PATH_CONTINUE = 33404;
inline constexpr UINT ID_BORDER_COLOR_DIALOG = 32742;
inline constexpr UINT ID_FILL_COLOR_DIALOG = 32744;
inline constexpr UINT ID_REMOVE_FILL = 32764;
inline constexpr UINT ID_DIAGONAL_RISING = 33574;
inline constexpr UINT ID_DIAGONAL_FALLING = 33575;
inline constexpr UINT ID_DIAGONAL_BOTH = 33576;
inline constexpr UINT ID_DIAGONAL_NONE = 33577;
inline constexpr UINT ID_PATH_CLOSE = 33408;
inline constexpr UINT ID_PATH_ADD_POINT = 33421;
inline constexpr UINT ID_PATH_REMOVE_POINT = 33602;
inline constexpr UINT ID_GROUP_SELECTION = 33530;
// Formatting of the selection: colours, percentages of the extra inks,
// text formatting, view toggles, position and size boxes, borders.
inline constexpr UINT ID_EDIT_COLORCHANGE = 32711;
inline constexpr UINT ID_BORDER_COLOR = 33126;
inline constexpr UINT ID_COLORFILL = 32917;
inline constexpr UINT ID_COLOR_5TH = 33363;
inline constexpr UINT ID_COLOR_6TH = 33893;
inline constexpr UINT ID_BORDER_COLOR_5TH = 33364;
inline constexpr UINT ID_BORDER_COLOR_6TH = 33886;
inline constexpr UINT ID_COLORFILL_5TH = 33365;
inline constexpr UINT ID_COLORFILL_6TH = 33879;
inline constexpr UINT ID_TEXT_COLOR_5TH = 33464;
inline constexpr UINT ID_TEXT_COLOR_6TH = 33872;
inline constexpr UINT ID_BORDER_COLOR_5TH_0 = 33372;  // to _100 at 33376
inline constexpr UINT ID_BORDER_COLOR_5TH_OTHER = 33377;
inline constexpr UINT ID_BORDER_COLOR_6TH_0 = 33887;  // to _100 at 33891
inline constexpr UINT ID_BORDER_COLOR_6TH_OTHER = 33892;
inline constexpr UINT ID_COLORFILL_5TH_0 = 33366;     // to _100 at 33370
inline constexpr UINT ID_COLORFILL_5TH_OTHER = 33371;
inline constexpr UINT ID_COLORFILL_6TH_0 = 33880;     // to _100 at 33884
inline constexpr UINT ID_COLORFILL_6TH_OTHER = 33885;
inline constexpr UINT ID_TEXT_COLOR_5TH_0 = 33465;    // to _100 at 33469
inline constexpr UINT ID_TEXT_COLOR_5TH_OTHER = 33470;
inline constexpr UINT ID_TEXT_COLOR_6TH_0 = 33873;    // to _100 at 33877
inline constexpr UINT ID_TEXT_COLOR_6TH_OTHER = 33878;
inline constexpr UINT ID_TEXT_CHANGE_CASE = 33207;
inline constexpr UINT ID_FORMAT_PARAGRAPH = 33322;
inline constexpr UINT ID_LINE_SPACING_MENU = 32722;
inline constexpr UINT ID_VIEW_SHOW_RULERS = 32847;
inline constexpr UINT ID_VIEW_SHOW_GRID = 33330;
inline constexpr UINT ID_VIEW_SHOW_INVISIBLE = 33331;
inline constexpr UINT ID_IMAGE_KEEP_ASPECT = 33348;
inline constexpr UINT ID_FORMAT_X = 32736;
inline constexpr UINT ID_FORMAT_Y = 32737;
inline constexpr UINT ID_FORMAT_WIDTH = 32738;
inline constexpr UINT ID_FORMAT_HEIGHT = 32739;
inline constexpr UINT ID_FORMAT_COLUMN = 32762;
inline constexpr UINT ID_FORMAT_BORDERSTYLE = 33312;
inline constexpr UINT ID_BORDER_SOLID = 33313;
inline constexpr UINT ID_BORDER_DOTTED = 33314;
inline constexpr UINT ID_BORDER_BROKEN = 33315;
inline constexpr UINT ID_BORDER_NONE = 33316;
inline constexpr UINT ID_FORMAT_BORDERTHICKNESS = 33317;
inline constexpr UINT ID_BORDERTHICKNESS_0 = 33318;
inline constexpr UINT ID_BORDERTHICKNESS_2 = 33319;
inline constexpr UINT ID_BORDERTHICKNESS_4 = 33320;
inline constexpr UINT ID_BORDERTHICKNESS_8 = 33321;
// The view's message that realises the image palettes again.
inline constexpr UINT WM_REALIZE_IMAGE_PALETTES = 0x0400;
inline constexpr UINT ID_REMOVE_WRAPPING = 33336;
inline constexpr UINT ID_REMOVE_PARAGRAPH_MARKERS = 33337;
// In-place text editing and the mirror effect of the current font.
inline constexpr UINT ID_EDIT_TEXT = 33342;
inline constexpr UINT ID_MIRROR_FONT = 33113;
// Bullets and numbering, line spacing, replace fonts, the font dialog and
// «Names» to field references.
inline constexpr UINT ID_BULLETED_LIST = 33482;
inline constexpr UINT ID_NUMBERED_LIST = 32713;
inline constexpr UINT ID_BULLET_FILLED_CIRCLE = 33057;
inline constexpr UINT ID_BULLET_FILLED_SQUARE = 33058;
inline constexpr UINT ID_BULLET_SQUARE = 33059;
inline constexpr UINT ID_BULLET_DIAMOND = 33060;
inline constexpr UINT ID_BULLET_FOUR_DIAMONDS = 33061;
inline constexpr UINT ID_BULLET_ARROW = 33062;
inline constexpr UINT ID_BULLET_CHECK = 33063;
inline constexpr UINT ID_NUMBERING_DIGITS = 33068;
inline constexpr UINT ID_NUMBERING_UPPER = 33069;
inline constexpr UINT ID_NUMBERING_LOWER = 33070;
inline constexpr UINT ID_NUMBERING_ROMAN = 33071;
inline constexpr UINT ID_BULLETS_NONE_SYMBOLS = 33075;
inline constexpr UINT ID_BULLETS_NONE_NUMBERS = 33077;
inline constexpr UINT ID_TOOLBAR_LINESPACING_1 = 33039;
inline constexpr UINT ID_TOOLBAR_LINESPACING_115 = 33809;
inline constexpr UINT ID_TOOLBAR_LINESPACING_15 = 33041;
inline constexpr UINT ID_TOOLBAR_LINESPACING_2 = 33043;
inline constexpr UINT ID_TOOLBAR_LINESPACING_25 = 33044;
inline constexpr UINT ID_TOOLBAR_LINESPACING_3 = 33811;
inline constexpr UINT ID_TOOLBAR_LINESPACING_OPTIONS = 33047;
inline constexpr UINT ID_REPLACE_FONTS = 33252;
inline constexpr UINT ID_FORMAT_FONT = 57696;
inline constexpr UINT ID_MERGE2FIELDS = 32891;
// The Data tab's variable commands.
inline constexpr UINT IDC_DATA_EDITVARIABLES = 33430;
inline constexpr UINT IDC_DATA_CREATEVARIABLE = 33429;
inline constexpr UINT ID_VIEW_DATA_FILE = 33715;

// The press sheet of placement mode (ViewPlacementSheet.cpp, ViewPlacementSheetMode.cpp).
inline constexpr UINT ID_MULTIUP_PLACEMENT = 33425;
inline constexpr UINT ID_MULTIUP_ADD_PAGE = 33435;
inline constexpr UINT ID_MULTIUP_ROTATE_PAGE = 33436;
inline constexpr UINT ID_ADD_PERFORATION = 33895;
inline constexpr UINT ID_ADD_CREASE = 33898;
inline constexpr UINT ID_MULTIUP_EDITOR = 33901;
inline constexpr UINT ID_VIEW_PAPER_CUTS = 33902;
// The data and output settings commands (data/ui/ViewDataSettings.cpp).
inline constexpr UINT ID_DATA_ADVANCE = 33412;
inline constexpr UINT ID_OUTPUT_PAPER_SIZE_MENU = 33413;
inline constexpr UINT ID_OUTPUT_DUPLEX_MENU = 33414;
inline constexpr UINT ID_DATA_TRIM_FIELDS = 33416;
inline constexpr UINT ID_OUTPUT_SIMPLEX = 33417;
inline constexpr UINT ID_OUTPUT_DUPLEX = 33418;
inline constexpr UINT ID_OUTPUT_TUMBLE = 33419;
inline constexpr UINT ID_DATA_QUOTED_FIELDS = 33513;
inline constexpr UINT ID_PAPER_PRESET_FIRST = 33553;
inline constexpr UINT ID_PAPER_PRESET_LAST = 33572;
inline constexpr UINT ID_PAPER_PRESET_350X500 = 33725;
inline constexpr UINT ID_PAPER_A5 = 33863;
inline constexpr UINT ID_PAPER_MORE_SIZES = 33564;
inline constexpr UINT ID_CONVERT_DATABOX_TO_STATIC = 33344;
inline constexpr UINT ID_VIEW_DATA = 33714;
inline constexpr UINT ID_DATA_PROPERTIES = 33716;
// Rule objects.
inline constexpr UINT ID_EDIT_DATADRIVENIMAGE = 33439;
// The ribbon's image file name field.
inline constexpr UINT ID_FORMAT_IMAGEFILE = 33327;
// The page shown of a multi-page image.
inline constexpr UINT ID_IMAGE_CHANGE_PAGE = 33393;
// The Keep Only entries of the group menu.
inline constexpr UINT ID_KEEP_ONLY_LINES = 33378;
inline constexpr UINT ID_KEEP_ONLY_BOXES = 33379;
inline constexpr UINT ID_KEEP_ONLY_CIRCLES = 33380;
inline constexpr UINT ID_KEEP_ONLY_PATHS = 33381;
inline constexpr UINT ID_KEEP_ONLY_TEXT = 33382;
inline constexpr UINT ID_KEEP_ONLY_DATA_CONDITIONS = 33383;
inline constexpr UINT ID_KEEP_ONLY_IMAGE_CONDITIONS = 33384;
inline constexpr UINT ID_KEEP_ONLY_IMAGES = 33385;
inline constexpr UINT ID_KEEP_ONLY_DATA = 33386;
inline constexpr UINT ID_KEEP_ONLY_CONDITIONAL_LINE_ITEMS = 33388;
// Group and Ungroup: the members of the group selection keep, or leave,
// a group that a click on any of them selects again.
inline constexpr UINT ID_FORMAT_KEEPGROUP = 33389;
inline constexpr UINT ID_FORMAT_UNGROUP = 33390;
// The ribbon's Align menu and its entries, lining the group's members up on
// member 0.
inline constexpr UINT ID_ALIGNMENTS = 33171;
inline constexpr UINT ID_ALIGNLEFT = 33165;
inline constexpr UINT ID_ALIGNRIGHT = 33166;
inline constexpr UINT ID_ALIGNTOP = 33167;
inline constexpr UINT ID_ALIGNBOTTOM = 33168;
inline constexpr UINT ID_ALIGNHCENTER = 33169;
inline constexpr UINT ID_ALIGNVCENTER = 33170;
// "Reduce to Fit Tied Object" of a tied data box.
inline constexpr UINT ID_REDUCE_TO_FIT_TIED = 33573;
// "Toggle in/out of Background Plane" of the object menus.
inline constexpr UINT ID_MOVE_BACKGROUND_PLANE = 33341;
// "Select Attached Box/Circle" of the object menus.
inline constexpr UINT ID_SELECT_ATTACHED_CONTAINER = 33480;
