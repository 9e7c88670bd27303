#pragma once

// Command ids of the main frame's ribbon, menus, status bar and panes.

#include "platform/ui/WinTypes.h"

// Text formatting.
inline constexpr UINT ID_BOLD = 32862;
inline constexpr UINT ID_ITALIC = 32863;
inline constexpr UINT ID_UNDERLINE = 32864;
inline constexpr UINT ID_ALIGN_CENTER = 33151;
inline constexpr UINT ID_ALIGN_RIGHT = 33154;
inline constexpr UINT ID_ALIGN_JUSTIFY = 33152;
inline constexpr UINT ID_ALIGN_LEFT = 33153;
inline constexpr UINT ID_DATA_SELECTED = 33515;

// Status-bar panes and the overwrite indicator.
inline constexpr UINT ID_PANE_DATA_FILE = 510;
inline constexpr UINT ID_PANE_X = 501;
inline constexpr UINT ID_PANE_Y = 502;
inline constexpr UINT ID_PANE_DATA_POSITION = 508;
inline constexpr UINT ID_PANE_OBJECT = 511;
inline constexpr UINT ID_PANE_PAGE_COUNTER = 509;
inline constexpr UINT ID_PANE_ZOOM = 507;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICATOR_OVR = 59140;

// Output, files and jobs.
inline constexpr UINT ID_CREATE_PDF = 33158;
inline constexpr UINT ID_CREATE_PDF_OUTPUT = 33500;
inline constexpr UINT ID_SAVE_TO_ARCHIVE = 33589;
inline constexpr UINT ID_FILE_OPENARCHIVE = 33730;
inline constexpr UINT ID_VIEW_CURRENT_PDF = 33514;
inline constexpr UINT ID_SELECT_FONT_SIZE = 107;
inline constexpr UINT ID_SELECT_FONT = 106;
inline constexpr UINT ID_CREATE_NEW_JOB = 33155;
inline constexpr UINT ID_VORUVOD_TEMPLATE = 29905;
inline constexpr UINT ID_PREFERENCES = 33175;
inline constexpr UINT ID_SHOW_STARTUP_MENU = 33461;
inline constexpr UINT ID_HELP_FINDER = 57667;
inline constexpr UINT ID_HELP = 57669;
inline constexpr UINT ID_DEFAULT_HELP = 57671;
inline constexpr UINT ID_APP_ABOUT = 34026;  // the application's About

// Fields and data records.
inline constexpr UINT ID_FIELD_SELECTION = 33223;
inline constexpr UINT ID_SELECT_FIELD = 33231;
inline constexpr UINT ID_DATA_FIELD_FIRST = 29000;
inline constexpr UINT ID_DATA_FIELD_LAST = 29249;
inline constexpr UINT ID_DATA_POSITION = 33253;
inline constexpr UINT ID_LAST_DATA_RECORD = 33360;

// Orientation (four each).
inline constexpr UINT ID_PAGE_ORIENTATION_FIRST = 33092;
inline constexpr UINT ID_PAGE_ORIENTATION_LAST = 33095;
inline constexpr UINT ID_PAPER_ORIENTATION_FIRST = 33131;
inline constexpr UINT ID_PAPER_ORIENTATION_LAST = 33134;

// Paper sizes with a command and an update handler.
inline constexpr UINT kPaperSizeCommands[] = {
    33098, 33100, 33102, 33324, 33323, 33101, 33104, 33103, 33325, 33106, 33108, 33868, 33869,
    33110, 33112, 33870, 33257, 33281, 33282, 33283, 33284, 33277, 33278, 33279, 33362, 33269,
    33916, 33917, 33918, 33919, 33270, 33271, 33272, 33273, 33274, 33275, 33276,
};
// With a command handler only, and the two group buttons with an update handler only.
inline constexpr UINT ID_ENVELOPE_11_5X5 = 33502;
inline constexpr UINT ID_ENVELOPE_12X6 = 33503;
inline constexpr UINT ID_ENVELOPE_GROUP = 33258;
inline constexpr UINT ID_POSTCARD_GROUP = 33259;

// View toggles.
inline constexpr UINT ID_SHOW_GRID = 33330;
inline constexpr UINT ID_SHOW_RULERS = 32847;
inline constexpr UINT ID_SHOW_INVISIBLE_LINES = 33331;
inline constexpr UINT ID_SHOW_MARGINS = 33329;
inline constexpr UINT ID_SHOW_MAGENTA = 33509;
inline constexpr UINT ID_SHOW_PAPER_CUTS = 33508;

// Windows, customisation, New and Close.
inline constexpr UINT ID_WINDOW_MANAGER = 131;
inline constexpr UINT ID_CUSTOMIZE = 126;
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_CLOSE = 57602;

// The application menu's document commands, the recent files and Exit.
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_FILE_MRU_LAST = 57631;
inline constexpr UINT ID_APP_EXIT = 57665;

// Margins, page and paper groups.
inline constexpr UINT ID_PAGE_MARGINS = 32754;
inline constexpr UINT kMarginCommands[] = {33359, 33083, 33084, 33085, 33086, 33087};
inline constexpr UINT ID_ORIENTATION = 32755;
inline constexpr UINT ID_PAGE_SIZE = 32756;
inline constexpr UINT ID_PAPER_ORIENTATION = 33426;
inline constexpr UINT ID_PAPER_SIZE = 33433;

// Crop marks and background forms.
inline constexpr UINT ID_EDIT_CROP_MARKS = 33460;
inline constexpr UINT ID_EDIT_CROP_MARKS_2 = 33471;
inline constexpr UINT ID_REMOVE_CROP_MARKS = 33473;
inline constexpr UINT ID_VIEW_CROP_MARKS = 33472;
inline constexpr UINT ID_FRONT_BACKGROUND_FORM = 32757;
inline constexpr UINT ID_BACK_BACKGROUND_FORM = 32758;

// Panes.
inline constexpr UINT ID_DATA_PANE = 186;
inline constexpr UINT ID_HORIZONTAL_RULER = 33285;
inline constexpr UINT ID_VERTICAL_RULER = 33286;

// Ribbon boxes of the data source and the selected item.
inline constexpr UINT ID_DATA_SELECTED_TYPE = 33516;
inline constexpr UINT ID_GRID_SELECTION = 33810;
inline constexpr UINT IDC_DATA_FILENAME = 33411;
inline constexpr UINT IDC_DATA_DELIMITER = 33415;
// The calculator window of the design view.
inline constexpr UINT ID_EDIT_CALCULATOR = 2056;
