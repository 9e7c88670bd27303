/*
 * Turns condition notation text into condition nodes. Each ReadPayload specialisation reads the
 * bracketed item of one record type, while the shared Reader handles the rest of the text. An
 * entry point clears its result, sets any reader options, runs the reader through
 * RunConditionParse and has Reported turn an error code into a message and a false result. Within
 * the payload readers, `c` holds the character that ended the last field, so a comma means another
 * field follows and a closing bracket ends the item.
 */
#include "model/ConditionNotationParser.h"

#include "model/ConditionTreeReader.h"
#include "model/NumberedMessages.h"
#include "model/FontTableBits.h"

namespace condition_notation {

using platform::CopyToField;

// ---- Payload items, per record

template <>
void Reader<var_condition>::ReadPayload(var_condition& item)
{
    item.node_type = kNodeSetVariable;
    char16_t c = Read();
    CopyToField(item.variable_name, ReadPayloadText(c, 128, Escapes::None));
    // Every field after the name is optional, and one left out keeps the value the item came with.
    if (c == u',') {
        c = Read();
        CopyToField(item.variable_value, ReadPayloadText(c, 512, Escapes::Value));
    }
    if (c == u',') {
        c = Read();
        // Written quoted like the value: its escapes are read back.
        CopyToField(item.bookmark_field, ReadPayloadText(c, 128, Escapes::Literal));
    }
    if (c == u',') {
        c = Read();
        uint32_t style = 0;
        // Gathered unsigned, so a long row of digits wraps round instead of overflowing a signed
        // number; no digits give 0.
        for (; IsDigit(c); c = Read())
            style = style * 10 + static_cast<uint32_t>(c - u'0');
        item.bookmark_style = static_cast<int32_t>(style);
    }
    if (c == u',') {
        c = Read();
        uint32_t colour = 0;
        // Hexadecimal without a prefix: "1F" gives 1 * 16 + 15 = 31.
        for (; HexValue(c) >= 0; c = Read())
            colour = colour * 16 + static_cast<uint32_t>(HexValue(c));
        item.bookmark_color = colour;
    }
    if (c != u')')
        Fail();
    // Not part of the notation: it follows from whether a bookmark field was read.
    item.bookmark_defined = item.bookmark_field[0] != u'\0' ? 1 : 0;
}

template <>
void Reader<text_condition>::ReadPayload(text_condition& item)
{
    item.node_type = kNodeTextRuns;
    char16_t c = Read();
    const uint32_t index = ReadDigits(c, 7);
    if (c != u')')
        Fail();
    // Without a lookup, or with an index it does not know, the node is still a text node but gets
    // no runs; neither counts as an error.
    if (runsAt == nullptr || !*runsAt)
        return;
    if (const OCArray<text_data_record>* runs = (*runsAt)(index))
        item.text_runs.Create() = *runs;
}

constexpr uint32_t kMaxFontNumber = 32767;

template <>
void Reader<rcd_condition_tree>::ReadPayload(rcd_condition_tree& item)
{
    item.node_type = kNodeFontFormat;
    // Values left out stay 0, so "12,5" sets font 12 and format_value2 to 5.
    uint32_t values[9] = {};
    bool special = false;
    for (int i = 0; i < 9; ++i) {
        char16_t c = Read();
        if (i == 0 && c == u'-') {
            special = true;
            c = Read();
        }
        // The first value is checked after each digit, so it is rejected long before it could
        // overflow 32 bits.
        for (; IsDigit(c); c = Read()) {
            values[i] = values[i] * 10 + static_cast<uint32_t>(c - u'0');
            // A font number past 16 bits would name another font.
            if (i == 0 && values[0] > kMaxFontNumber)
                Fail();
        }
        if (c == 0)
            Fail();  // the string ends inside the item
        if (c != u',')
            break;
    }
    // Only -1 (the current font) and -2 (the end of the data area) are
    // written; any other would come back as one of them.
    if (special) {
        if (values[0] == 2)
            item.end_data_area = 1;
        else if (values[0] == 1)
            item.use_current_font = 1;
        else
            Fail();
    } else if (values[0] > 0x7FFF) {
        Fail();  // no font number of the table
    }
    item.font_number = static_cast<int16_t>(values[0]);
    // A font number of 0 means do not print; font 1 takes its place, so font_number is not left at
    // 0.
    if (values[0] == 0) {
        item.do_not_print = 1;
        item.font_number = 1;
    }
    item.format_value2 = static_cast<int16_t>(values[1]);
    item.format_value3 = static_cast<uint8_t>(values[2]);
    item.format_value4 = static_cast<uint8_t>(values[3]);
    item.format_value5 = static_cast<int32_t>(values[4]);
    item.format_value6 = static_cast<int32_t>(values[5]);
    item.format_value7 = static_cast<int32_t>(values[6]);
    item.format_value8 = static_cast<int16_t>(values[7]);
    item.format_value9 = static_cast<int16_t>(values[8]);
    // The special first values name no font of the table.
    if (markFonts && item.RefersToFont() && !item.use_current_font)
        MarkFontUsed(Doc(), item.font_number);
}

template <>
void Reader<image_condition>::ReadPayload(image_condition& item)
{
    item.node_type = kNodeImage;
    const auto expectFieldEnd = [](char16_t c) {
        if (c != u',' && c != u')')
            Fail();
    };
    char16_t c = Read();
    const uint32_t index = ReadDigits(c, 7);
    expectFieldEnd(c);
    // Two further numbers may follow the index; they are checked for form and dropped.
    for (int ignored = 0; ignored < 2 && c == u','; ++ignored) {
        c = Read();
        ReadDigits(c, 7);
        expectFieldEnd(c);
    }
    if (c == u',') {
        c = Read();
        CopyToField(item.image_extra, ReadPayloadText(c, 128, Escapes::None));
    }
    if (c != u')')
        Fail();
    const CStringArray& names = Doc().RuleImageLists[0];
    const CStringArray& companions = Doc().RuleImageLists[1];
    // Fail must not return here, because names[index] below has no check of its own. The separate
    // code lets Reported pick another message than for malformed text.
    if (index >= names.size())
        Fail(kUnknownImage);
    CopyToField(item.image_name, names[index]);
    // The companion list may be shorter than the name list; the image is then accepted without
    // one.
    if (index < companions.size())
        CopyToField(item.image_companion, companions[index]);
}

template <>
void Reader<cfe_condition>::ReadPayload(cfe_condition& item)
{
    item.node_type = kNodeElementFormat;
    // One more field of at most `limit` digits, when the item goes on.
    const auto nextField = [this](char16_t& c, int limit, bool& present) -> uint32_t {
        // Once the item has ended, `c` stays at the bracket, so this field and every later one
        // read as 0.
        present = false;
        if (c != u',')
            return 0;
        c = Read();
        const uint32_t value = ReadDigits(c, limit);
        if (c != u',' && c != u')')
            Fail();
        present = true;
        return value;
    };
    bool present = false;
    char16_t c = Read();
    // The first character picks the form: an apostrophe starts a font face with its values, a
    // minus sign a graph style with colours, and digits a line style with line and fill values.
    if (c == u'\'') {
        // The name ends at an apostrophe followed by "," or ")".
        CString name;
        for (c = Read();; c = Read()) {
            if (c == 0)
                Fail();
            // An apostrophe inside the name is kept when neither sign follows it: 'A'B',5 gives
            // the name A'B and then the value 5.
            if (c == u'\'' && (Peek(0) == u',' || Peek(0) == u')')) {
                c = Read();
                break;
            }
            name += c;
            if (name.size() >= 1024)
                Fail();
        }
        CopyToField(item.font_face, name);
        item.element_visible = 1;
        item.text_form_value1 = static_cast<int32_t>(nextField(c, 7, present));
        item.text_form_value2 = static_cast<uint8_t>(nextField(c, 7, present));
        if (c == u',') {
            c = Read();
            // Read by hand because this is the one field of the form that may be negative.
            const bool negative = c == u'-';
            if (negative)
                c = Read();
            const auto value = static_cast<int32_t>(ReadDigits(c, 7));
            if (c != u',' && c != u')')
                Fail();
            item.text_form_value3 = static_cast<int16_t>(negative ? -value : value);
        }
        item.text_form_value4 = static_cast<uint8_t>(nextField(c, 11, present));
        item.text_form_value5 = static_cast<uint8_t>(nextField(c, 7, present));
    } else if (c == u'-') {
        c = Read();
        item.graph_style = static_cast<uint8_t>(ReadDigits(c, 7));
        item.element_visible = item.graph_style < 3 ? 1 : 0;
        // Created even when no colour follows, so the array exists for every graph item.
        OCArray<uint32_t>& colours = item.segment_colors.Create();
        // Each comma adds a colour, also when no digits follow it: ",FF,,)" adds 255, 0 and 0.
        while (c == u',') {
            uint32_t colour = 0;
            for (c = Read(); HexValue(c) >= 0; c = Read())
                colour = colour * 16 + static_cast<uint32_t>(HexValue(c));
            colours.Add(colour);
        }
    } else {
        item.line_style = static_cast<int32_t>(ReadDigits(c, 7));
        if (c != u',' && c != u')')
            Fail();
        item.line_thickness = static_cast<int16_t>(nextField(c, 7, present));
        item.line_colour = static_cast<uint8_t>(nextField(c, 7, present));
        item.fill_type = static_cast<int32_t>(nextField(c, 7, present));
        item.shading = static_cast<int16_t>(nextField(c, 7, present));
        if (c == u',') {
            c = Read();
            // Tells an empty field from a written 0: digits set fill_flag whatever their value, an
            // empty field does not.
            const bool hasDigit = IsDigit(c);
            item.fill_colour = static_cast<uint8_t>(ReadDigits(c, 7));
            item.fill_flag = hasDigit ? 1 : 0;
        }
        item.element_visible = item.line_style < 3 ? 1 : 0;
        // A style of 3 or more hides the element; clearing the rest makes hidden items hold the
        // same values whatever was written with them.
        if (!item.element_visible) {
            item.line_style = 0;
            item.line_thickness = 0;
            item.line_colour = 0;
            item.fill_type = 0;
            item.shading = 0;
            item.fill_colour = 0;
            item.fill_flag = 0;
        }
    }
    if (c != u')')
        Fail();
}

// ---- Entry points

// Labels of the out-of-memory report, by tree.
// Labels of the out-of-memory report, by tree.
constexpr uint32_t kVarMemoryLabel = 27507;
constexpr uint32_t kTextMemoryLabel = 27505;
constexpr uint32_t kFormatMemoryLabel = 27503;
constexpr uint32_t kImageMemoryLabel = 27504;
constexpr uint32_t kElementMemoryLabel = 27506;

}  // namespace condition_notation

namespace {

constexpr uint32_t kConditionDefinedIncorrectly = 18029;
constexpr uint32_t kConditionInformationNotAccurate = 18095;

// Reports a parse error the entry point reports; false after any error.
bool Reported(OrvexDoc_struct& doc, int code, bool reportUnknownImage = true)
{
    using namespace condition_notation;
    // Any other code fails without a message from here.
    if (code == kNotWellFormed)
        ReportError(doc, kConditionDefinedIncorrectly);
    else if (code == kUnknownImage && reportUnknownImage)
        ReportError(doc, kConditionInformationNotAccurate);
    return code == 0;
}

}  // namespace

bool ParseVarConditions(OrvexDoc_struct* doc, std::u16string_view text, std::unique_ptr<VarConditionTree>& tree,
                        bool& plus)
{
    using namespace condition_notation;
    // Cleared before the document check, so a null document yields no tree and leaves `plus` as it
    // was.
    tree.reset();
    if (doc == nullptr)
        return false;
    plus = false;
    tree = std::make_unique<VarConditionTree>();
    var_condition node{};
    Reader<var_condition> reader(*doc, text);
    reader.plusAllowed = true;
    const int code = RunConditionParse(reader, node, kVarMemoryLabel);
    // Passed on even when the parse failed. The tree then exists but has no nodes, so callers
    // should go by the result, not by a null test.
    plus = reader.plus;
    if (code != 0)
        return Reported(*doc, code);
    tree->Add(node);
    return true;
}

bool ParseVarConditionText(OrvexDoc_struct* doc, std::u16string_view text, var_condition& node)
{
    using namespace condition_notation;
    node = var_condition{};
    if (doc == nullptr)
        return false;
    Reader<var_condition> reader(*doc, text);
    // A plus is accepted here as well, but whether one was read is not handed back.
    reader.plusAllowed = true;
    return Reported(*doc, RunConditionParse(reader, node, kVarMemoryLabel));
}

bool ParseFormatConditionText(OrvexDoc_struct* doc, std::u16string_view text, rcd_condition_tree& node)
{
    using namespace condition_notation;
    node = rcd_condition_tree{};
    if (doc == nullptr)
        return false;
    Reader<rcd_condition_tree> reader(*doc, text);
    // Fonts are marked as their items are read, before the rest of the text is known to parse.
    reader.markFonts = true;
    return Reported(*doc, RunConditionParse(reader, node, kFormatMemoryLabel));
}

bool ParseImageConditionText(OrvexDoc_struct* doc, std::u16string_view text, image_condition& node)
{
    using namespace condition_notation;
    node = image_condition{};
    if (doc == nullptr)
        return false;
    Reader<image_condition> reader(*doc, text);
    return Reported(*doc, RunConditionParse(reader, node, kImageMemoryLabel));
}

bool ParseTextConditionText(OrvexDoc_struct* doc, std::u16string_view text, text_condition& node,
                            const TextRunsLookup& runsAt)
{
    using namespace condition_notation;
    node = text_condition{};
    if (doc == nullptr)
        return false;
    Reader<text_condition> reader(*doc, text);
    reader.runsAt = &runsAt;
    return Reported(*doc, RunConditionParse(reader, node, kTextMemoryLabel), false);
}

bool ParseElementConditionText(OrvexDoc_struct* doc, std::u16string_view text, cfe_condition& node)
{
    using namespace condition_notation;
    node = cfe_condition{};
    if (doc == nullptr)
        return false;
    Reader<cfe_condition> reader(*doc, text);
    return Reported(*doc, RunConditionParse(reader, node, kElementMemoryLabel));
}
