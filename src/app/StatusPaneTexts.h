#pragma once

// The texts of the main frame's own status-bar panes: the clock or design
// time, the zoom, the data position, the data file and the object pane.

#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/text/CString.h"

// The design time "hh:mm:ss" of a document; without one "0:0:0".
CString ElapsedDesignText(std::optional<int64_t> seconds);
// The local time as the clock shows it ("%I:%M:%S %p").
CString ClockText(const std::tm& local);
// The zoom factor as a whole percentage, rounded at the half hundredth.
CString ZoomPaneText(double zoom);

// What the data position pane shows for a view.
struct DataPositionState {
    bool hasDataSource = true;   // a data-file name or the data-attached flag
    bool showsData = false;      // the view shows record values
    bool jobMode = false;
    bool jobHasData = false;
    bool fieldNames = false;     // the view's field-name display
    bool noDataMode = false;
    bool allCounted = false;     // every record of the file was counted
    int currentRecord = 0;       // 0-based
    int recordCount = 0;
};
CString DataPositionText(const DataPositionState& state);

// The legend of the imposition view, with or without the bleed.
CString ColorLegendText(bool bleed);
CString NoDataRecordsText(uint32_t count);
// The drawing order of the current object; empty when it has none.
CString DrawingOrderText(int number, int levels);
// Planes 1 to 6 by name; empty for any other number.
CString PlaneName(int plane);
// The selection's position and size panes, in whole dots.
CString SelectionPositionText(int32_t x, int32_t y);
CString SelectionSizeText(int32_t width, int32_t height);
