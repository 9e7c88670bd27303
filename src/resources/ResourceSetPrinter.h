#pragma once

// The printer a resource set names. A PRINTER ... DEVICE names a printer
// queue of the machine; the device records of PRINTER ... DRIVER come from
// another platform and are kept as they were read, never used to choose a
// printer.

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The queue of that name (without regard to case), spelled as the spooler
// spells it; nothing when the machine has none of that name.
std::optional<CString> FindPrinterQueue(std::u16string_view name);
// Selects the queue of the statement's DEVICE name when the machine has one.
void SelectResourceSetPrinter(OrvexDoc_struct& doc);
// The DRIVER clause's device-mode and device-names records, byte for byte
// and cut to their fields.
void KeepPrinterDriverRecords(OrvexDoc_struct& doc, std::string_view deviceMode, std::string_view deviceNames);
// A record's bytes up to its last non-zero byte, one character a byte.
CString DriverRecordText(const uint8_t* bytes, size_t size);
