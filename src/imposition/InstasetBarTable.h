#pragma once

// The bar table files the cutter's own software reads: one line per bar,
// 8-bit text ending CR LF. The program writes them and never reads them.

#include <span>
#include <string>
#include <string_view>

#include "imposition/InstasetBar.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

constexpr std::u16string_view kInstasetBarTableName = u"InstasetBarTable.tbl";
constexpr std::u16string_view kInstasetBarTableMetricName = u"InstasetBarTableMetric.tbl";

// "*" for a standard bar, the type, the quoted name, feed width, right
// margin and cut size in internal units, the columns, ",1" for long edge
// feed; without the line end.
CString FormatInstasetBarLine(const InstasetBar& bar);

// A name without a folder goes into the user folder. True when writing
// failed (reported).
bool WriteBarTableFile(OrvexDoc_struct& doc, std::u16string_view fileName, std::span<const InstasetBar> bars);
