/*
 * Checks how PRINTER statements pick one of the workspace's print queues, and what becomes of the
 * driver records they can carry. A fake spooler supplies two queues, and each source text is
 * parsed into a fresh document, so the tests compare two places: the device name kept in the
 * document and the queue name held by the frame. The frame outlives a single parse, so its queue
 * name is cleared before a selection is tried again. The last test goes through files and loads
 * one set twice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "../platform/printer/FakeSpooler.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "resources/LoadOrCompileResourceSet.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "model/ResourceSetState.h"
#include "resources/WriteEnvironmentFile.h"

namespace {

class ResourceSetPrinter : public CoreFixture {
protected:
    ResourceSetPrinter()
    {
        // The queue names are filled in while the pointer still has its fake type; the move then
        // hands the spooler to the frame.
        auto spooler = std::make_unique<testing_printer::FakeSpooler>();
        spooler->queues = {"Office_Laser", "Labels"};
        frame_.m_PrintSpooler = std::move(spooler);
    }

    std::unique_ptr<OrvexDoc_struct> Parsed(const std::string& source)
    {
        auto parsed = std::make_unique<OrvexDoc_struct>();
        ResetResourceSetDefaults(*parsed);
        ParseEnvironment(*parsed, source);
        return parsed;
    }
};

TEST_F(ResourceSetPrinter, ADeviceNameSelectsTheQueueOfThatName)
{
    struct Case {
        const char* source;
        const char16_t* deviceName;  // of the document afterwards
        const char16_t* selected;    // the workspace's queue
    } const cases[] = {
        {"PRINTER 4050 DEVICE 'office_laser';", u"Office_Laser", u"Office_Laser"},
        // A name no queue has is kept; nothing is selected.
        {"PRINTER 4050 DEVICE 'Nowhere';", u"Nowhere", u""},
        {"PRINTER 4050;", u"", u""},
        // The second statement is refused before it selects anything.
        {"PRINTER 4050; PRINTER 4050 DEVICE 'Labels';", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Without this, Office_Laser from the first case would still stand when the Nowhere case
        // expects an empty name.
        frame_.m_PrinterQueue.clear();
        auto parsed = Parsed(c.source);
        EXPECT_EQ(platform::FieldText(parsed->Settings.deviceName), c.deviceName);
        EXPECT_EQ(frame_.m_PrinterQueue, c.selected);
    }
}

TEST_F(ResourceSetPrinter, DriverRecordsAreKeptAsBytesAndSelectNothing)
{
    // A device-mode record with a zero, a backslash, a quote, '#' and '!' inside.
    const std::string source = "PRINTER 4050 DRIVER 'Office_Laser!00\\\\x''##!!!FF' 'winspool!00Office_Laser';";
    // In the statement !00 and !FF are bytes in hex, and a doubled backslash, quote, '#' or '!'
    // stands for one of them. So !!!FF reads as '!' followed by the byte FF.
    auto parsed = Parsed(source);
    const ResourceSetHeader& s = *parsed->ResourceNames.set.settings;
    const char mode[] = "Office_Laser\0\\x'#!\xFF";
    const char names[] = "winspool\0Office_Laser";
    // A string comparison would stop at the zero after Office_Laser; memcmp goes over all 20 bytes
    // of the array, its closing zero included.
    EXPECT_EQ(std::memcmp(s.deviceMode, mode, sizeof mode), 0);
    EXPECT_EQ(std::memcmp(s.deviceNames, names, sizeof names), 0);
    EXPECT_NE(parsed->ResourceNames.set.marks.maskA & (1u << 30), 0u);
    EXPECT_TRUE(frame_.m_PrinterQueue.empty()) << "the records never choose a printer";
    EXPECT_TRUE(platform::FieldText(parsed->Settings.deviceName).empty());
    EXPECT_TRUE(ShownIds().empty());

    // Written back and read again, the records are the same bytes.
    const std::string written = platform::Utf16ToUtf8(ResourceSetSourceText(*parsed));
    auto again = Parsed(written);
    const ResourceSetHeader& t = *again->ResourceNames.set.settings;
    // Here the whole fields are compared, so the bytes behind the records have to match too.
    EXPECT_EQ(std::memcmp(t.deviceMode, s.deviceMode, sizeof s.deviceMode), 0) << written;
    EXPECT_EQ(std::memcmp(t.deviceNames, s.deviceNames, sizeof s.deviceNames), 0) << written;
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(ResourceSetPrinter, ASetTakenFromItsCompiledFileSelectsItsQueueAgain)
{
    std::ofstream(Path("Shop.env")) << "PRINTER 4050 DEVICE 'LABELS';";
    // The first pass starts from the source text, and the compiled file is there for the second.
    // Clearing the queue each time makes both loads select it anew. The source says LABELS, yet
    // both names come back in the queue's own spelling.
    for (int load = 0; load < 2; ++load) {
        frame_.m_PrinterQueue.clear();
        auto loaded = std::make_unique<OrvexDoc_struct>();
        platform::CopyToField(loaded->ResourceSetName, u"Shop");
        LoadOrCompileResourceSet(*loaded, WidePath("Shop.env"));
        EXPECT_EQ(frame_.m_PrinterQueue, u"Labels");
        EXPECT_EQ(platform::FieldText(loaded->Settings.deviceName), u"Labels");
    }
    EXPECT_TRUE(platform::IsExistingFile(WidePath("Shop.ENB")));
}

}  // namespace
