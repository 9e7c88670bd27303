#include "job/ParsePDFActionCondition.h"

#include <cstdint>
#include <utility>

#include "model/ConditionTreeReader.h"
#include "model/NumberedMessages.h"

namespace condition_notation {

namespace {

constexpr uint32_t kConditionDefinedIncorrectly = 18029;
constexpr uint32_t kActionMemoryLabel = 27507;

bool IsQuote(char16_t c) { return c == u'\'' || c == u'"'; }

// The texts and numbers of an action item, in the order of its kind.
class ActionFieldReader {
public:
    explicit ActionFieldReader(Reader<PDFAction_condition>& reader) : reader_(reader) {}

    // The unit that ended the last field.
    char16_t current = 0;

    // A field follows when the last one ended with ','.
    bool More() const { return current == u','; }

    template <size_t N>
    void Text(char16_t (&field)[N])
    {
        if (!More())
            return;
        platform::CopyToField(field, ReadText(N));
    }

    void Number(int32_t& value, int32_t scale = 1)
    {
        if (!More())
            return;
        current = reader_.Read();
        uint32_t number = 0;
        for (; IsDigit(current); current = reader_.Read())
            number = number * 10 + static_cast<uint32_t>(current - u'0');
        // A length in dots that overflows once scaled would be written back
        // as another number: refused.
        const int64_t scaled = static_cast<int64_t>(static_cast<int32_t>(number)) * scale;
        if (scaled < INT32_MIN || scaled > INT32_MAX)
            Fail();
        value = static_cast<int32_t>(scaled);
    }

private:
    Reader<PDFAction_condition>& reader_;
    bool escaped_ = false;
    // What a run of backslashes before a quote still gives: backslashes,
    // then the quote, escaped when the run was odd.
    size_t pendingBackslashes_ = 0;
    bool quoteEscaped_ = false;
    size_t literalBackslashes_ = 0;

    // One unit. A run of n backslashes before a quote gives n/2 backslashes;
    // an odd run escapes the quote. A run before anything else is literal.
    char16_t Next()
    {
        escaped_ = false;
        if (pendingBackslashes_ > 0) {
            --pendingBackslashes_;
            return u'\\';
        }
        if (literalBackslashes_ > 0) {
            --literalBackslashes_;
            return reader_.Read();
        }
        if (std::exchange(quoteEscaped_, false)) {
            escaped_ = true;
            return reader_.Read();
        }
        const char16_t c = reader_.Read();
        if (c != u'\\')
            return c;
        size_t more = 0;
        while (reader_.Peek(more) == u'\\')
            ++more;
        if (!IsQuote(reader_.Peek(more))) {
            literalBackslashes_ = more;  // counted once, not again for each
            return c;
        }
        for (size_t i = 0; i < more; ++i)
            reader_.Read();
        const size_t run = more + 1;
        pendingBackslashes_ = run / 2;
        quoteEscaped_ = run % 2 == 1;
        return Next();
    }

    CString ReadText(size_t capacity)
    {
        char16_t c = Next();
        char16_t quote = 0;
        if (!escaped_ && IsQuote(c)) {
            quote = c;
            c = Next();
        }
        CString text;
        for (;;) {
            if (c == 0)
                Fail();
            if (!escaped_ && quote != 0 && c == quote) {
                c = Next();
                break;
            }
            if (!escaped_ && quote == 0 && (c == u',' || c == u')'))
                break;
            text += c;
            c = Next();
            if (text.size() == capacity) {
                // A full field must end right here.
                if (c != u',' && c != u')')
                    Fail();
                break;
            }
        }
        current = c;
        return text;
    }
};

void ReadEmailFields(ActionFieldReader& f, PDFAction_condition& n)
{
    f.Text(n.email_to);
    f.Number(n.pdf_disposition);
    f.Text(n.email_from);
    f.Text(n.email_cc);
    f.Text(n.email_bcc);
    f.Text(n.email_message);
    f.Text(n.email_subject);
    f.Number(n.email_option);
}

void ReadLprFields(ActionFieldReader& f, PDFAction_condition& n)
{
    f.Text(n.lpr_server);
    f.Text(n.lpr_queue);
    f.Text(n.lpr_file);
}

// The fifth and sixth settings are lengths: dots in the text.
void ReadPrintFields(ActionFieldReader& f, PDFAction_condition& n)
{
    f.Text(n.printer_name);
    for (int i = 0; i < 10; ++i)
        f.Number(n.print_settings[i], (i == 4 || i == 5) ? 1000 : 1);
    f.Text(n.print_setting_text1);
    f.Text(n.print_setting_text2);
}

}  // namespace

template <>
void Reader<PDFAction_condition>::ReadPayload(PDFAction_condition& item)
{
    item.node_type = kNodeJobAction;
    ActionFieldReader fields(*this);
    fields.current = u',';
    fields.Number(item.action_kind);
    switch (item.action_kind) {
    case kJobActionNone:
        break;
    case kJobActionEmail:
        ReadEmailFields(fields, item);
        break;
    case kJobActionLpr:
        ReadLprFields(fields, item);
        break;
    case kJobActionEmailAndLpr:
        ReadEmailFields(fields, item);
        ReadLprFields(fields, item);
        break;
    case kJobActionPrint:
        ReadPrintFields(fields, item);
        break;
    case kJobActionEmailAndPrint:
        ReadEmailFields(fields, item);
        ReadPrintFields(fields, item);
        break;
    default:
        if (fields.current != u')')
            Fail();
        return;
    }
    fields.Number(item.delete_pdf);
    if (fields.current != u')')
        Fail();
}

}  // namespace condition_notation

bool ParsePDFActionCondition(OrvexDoc_struct* doc, std::u16string_view text, PDFAction_condition& node)
{
    using namespace condition_notation;
    node = PDFAction_condition{};
    if (doc == nullptr)
        return true;
    Reader<PDFAction_condition> reader(*doc, text);
    reader.plusAllowed = true;
    const int code = RunConditionParse(reader, node, kActionMemoryLabel);
    if (code == kNotWellFormed)
        ReportError(*doc, kConditionDefinedIncorrectly);
    return code == 0;
}
