#include "resources/ResourceSetPrinter.h"

#include <algorithm>
#include <cstring>

#include "model/OrvexDoc_struct.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/FontStatement.h"
#include "model/ResourceSetState.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kDeviceClauseMark = 1u << 3;  // second mask

template <size_t N>
void CopyRecordBytes(uint8_t (&field)[N], std::string_view bytes)
{
    std::fill(std::begin(field), std::end(field), uint8_t{0});
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

}  // namespace

std::optional<CString> FindPrinterQueue(std::u16string_view name)
{
    if (name.empty())
        return std::nullopt;
    Workspace* frame = GetWorkspace();
    platform::CupsSpooler cups;
    platform::PrintSpoolerPort& spooler = frame && frame->m_PrintSpooler ? *frame->m_PrintSpooler : cups;
    for (const std::string& queue : spooler.QueueNames()) {
        const CString wide = platform::Utf8ToUtf16(queue);
        if (platform::EqualsNoCase(wide, name))
            return wide;
    }
    return std::nullopt;
}

void SelectResourceSetPrinter(OrvexDoc_struct& doc)
{
    const ResourceSetState& set = doc.ResourceNames.set;
    if (!(set.marks.maskB & kDeviceClauseMark))
        return;
    const std::optional<CString> queue = FindPrinterQueue(platform::FieldText(set.settings->printerDevice));
    // A name no queue has stays as written and selects nothing; the output
    // code prints to the default queue then.
    if (!queue)
        return;
    platform::CopyToField(doc.Settings.deviceName, *queue);
    if (Workspace* frame = GetWorkspace())
        frame->m_PrinterQueue = *queue;
    // The printer's fonts are listed through the screen's context, which
    // gives the families the resource-set load entered already
    // (EnumerateDeviceFonts); entering them again would define them twice.
    ResetFontStatement(doc);
}

void KeepPrinterDriverRecords(OrvexDoc_struct& doc, std::string_view deviceMode, std::string_view deviceNames)
{
    ResourceSetHeader& s = *doc.ResourceNames.set.settings;
    CopyRecordBytes(s.deviceMode, deviceMode);
    CopyRecordBytes(s.deviceNames, deviceNames);
}

CString DriverRecordText(const uint8_t* bytes, size_t size)
{
    while (size > 0 && bytes[size - 1] == 0)
        --size;
    CString text;
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<char16_t>(bytes[i]));
    return text;
}
