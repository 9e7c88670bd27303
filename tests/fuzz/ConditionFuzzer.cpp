// The parsers of the condition notation and of job-condition texts on
// arbitrary text (the first byte picks the tree kind, the rest is UTF-8):
// they may refuse it, never crash; a tree they accept is written, and the
// written text must read back as the same tree and write the same text.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "model/ConditionTreeDump.h"
#include "fuzz/FuzzHost.h"
#include "job/ParseJobConditionText.h"
#include "job/ParsePDFActionCondition.h"
#include "job/WriteJobConditionNode.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

// One tree kind: how a text is read and how a tree is written.
template <class Node>
struct Notation {
    std::function<bool(OrvexDoc_struct&, std::u16string_view, Node&)> read;
    std::function<CString(const Node&)> write;
};

// Read, write, read again: the second tree must equal the first and write
// the same text.
template <class Node>
void CheckRoundTrip(OrvexDoc_struct& doc, std::u16string_view text, const Notation<Node>& notation)
{
    Node first{};
    if (!notation.read(doc, text, first))
        return;
    const CString written = notation.write(first);
    Node second{};
    if (!notation.read(doc, written, second))
        std::abort();  // what the writer made must read back
    if (dump::Tree(second) != dump::Tree(first) || notation.write(second) != written)
        std::abort();  // and be the same tree
}

// The document's lists of rule image names, as the design writer fills them.
int ImageIndex(OrvexDoc_struct& doc, const image_condition& node)
{
    CStringArray& names = doc.RuleImageLists[0];
    CStringArray& companions = doc.RuleImageLists[1];
    const CString name = platform::FieldText(node.image_name);
    const CString companion = platform::FieldText(node.image_companion);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name && i < companions.size() && companions[i] == companion)
            return static_cast<int>(i);
    names.push_back(name);
    companions.resize(names.size() - 1);
    companions.push_back(companion);
    return static_cast<int>(names.size() - 1);
}

// The form-condition notation of jobs: what the writer makes of a tree must
// read back into a tree it writes the same way.
void CheckFormConditionText(std::u16string_view text)
{
    job_condition first;
    size_t position = 0;
    if (ParseJobConditionText(first, nullptr, text, position).code != 0 || first.node_type == 0)
        return;
    const CString written = FormatJobConditionStatement(first, true, {});
    job_condition second;
    position = 0;
    if (ParseJobConditionText(second, nullptr, written, position).code != 0)
        std::abort();
    if (FormatJobConditionStatement(second, true, {}) != written)
        std::abort();
}

void CheckText(OrvexDoc_struct& doc, std::u16string_view text, unsigned kind)
{
    if (kind % 8 == 7) {
        CheckFormConditionText(text);
        return;
    }
    switch (kind % 7) {
    case 0:
    case 1: {
        const OperandForm form = kind % 7 == 0 ? OperandForm::Bare : OperandForm::Dollar;
        CheckRoundTrip<var_condition>(doc, text,
            {[](OrvexDoc_struct& d, std::u16string_view t, var_condition& n) { return ParseVarConditionText(&d, t, n); },
             [form](const var_condition& n) { return WriteVarConditionString(n, form, false); }});
        break;
    }
    case 2:
        CheckRoundTrip<rcd_condition_tree>(doc, text,
            {[](OrvexDoc_struct& d, std::u16string_view t, rcd_condition_tree& n) {
                 return ParseFormatConditionText(&d, t, n);
             },
             [](const rcd_condition_tree& n) { return WriteFontFormatConditionString(n); }});
        break;
    case 3:
        doc.RuleImageLists[0] = {u"gold.png", u"plain.png"};
        doc.RuleImageLists[1] = {u"gold-print.tif", u""};
        CheckRoundTrip<image_condition>(doc, text,
            {[](OrvexDoc_struct& d, std::u16string_view t, image_condition& n) {
                 return ParseImageConditionText(&d, t, n);
             },
             [&doc](const image_condition& n) {
                 return WriteImageConditionString(n, [&doc](const image_condition& m) { return ImageIndex(doc, m); });
             }});
        break;
    case 4:
        CheckRoundTrip<cfe_condition>(doc, text,
            {[](OrvexDoc_struct& d, std::u16string_view t, cfe_condition& n) {
                 return ParseElementConditionText(&d, t, n);
             },
             [](const cfe_condition& n) { return WriteElementConditionString(n); }});
        break;
    case 5: {
        // The table of data-box texts: two entries to start with; a written
        // node finds its runs there or adds them. An index past the table
        // stands for runs of its own here, since a node without runs is
        // dropped by the writer by design.
        std::vector<OCArray<text_data_record>> table(2);
        table[0].Add(text_data_record{});
        table[0][0].text = u"Bonjour";
        table[1].Add(text_data_record{});
        table[1][0].text = u"Hello";
        OCArray<text_data_record> missing;
        missing.Add(text_data_record{});
        missing[0].text = u"missing";
        const TextRunsLookup runsAt = [&](uint32_t index) -> const OCArray<text_data_record>* {
            return index < table.size() ? &table[index] : &missing;
        };
        const auto indexOf = [&table](const text_condition& node) {
            for (size_t i = 0; i < table.size(); ++i) {
                text_condition entry{};
                entry.text_runs.Create() = table[i];
                if (dump::Payload(entry) == dump::Payload(node))
                    return static_cast<int>(i);
            }
            table.push_back(*node.text_runs);
            return static_cast<int>(table.size() - 1);
        };
        CheckRoundTrip<text_condition>(doc, text,
            {[&runsAt](OrvexDoc_struct& d, std::u16string_view t, text_condition& n) {
                 return ParseTextConditionText(&d, t, n, runsAt);
             },
             [&indexOf](const text_condition& n) { return WriteTextConditionString(n, indexOf); }});
        break;
    }
    default:
        CheckRoundTrip<PDFAction_condition>(doc, text,
            {[](OrvexDoc_struct& d, std::u16string_view t, PDFAction_condition& n) {
                 return ParsePDFActionCondition(&d, t, n);
             },
             [](const PDFAction_condition& n) { return WriteJobConditionString(n); }});
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    if (size == 0)
        return 0;
    const std::u16string text =
        platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    // One document for every input (making one costs more than the parse):
    // the parsers only report through it, mark fonts used and look up the
    // rule image lists, which each input sets again.
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    try {
        CheckText(*doc, text, data[0]);
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
