/*
 * Cuts a text at each '|' and hands the pieces one by one to ParsePDFActionCondition, collecting
 * the parsed conditions in a list that is created on first need.
 */
#include "pdf/run/JobCompletion.h"

#include <new>

#include "job/ParsePDFActionCondition.h"
#include "model/DocumentServices.h"
#include "platform/text/CString.h"

namespace {

bool IsCompletionBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view WithoutTrailingBlanks(std::u16string_view text)
{
    while (!text.empty() && IsCompletionBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsBlankPiece(std::u16string_view piece) { return WithoutTrailingBlanks(piece).empty(); }

}  // namespace

int ParseCompletionConditions(OrvexDoc_struct* doc, std::u16string_view text,
                              std::unique_ptr<CompletionConditionList>& list)
{
    // Only the end is trimmed here, so a piece reaches the parser with its leading blanks.
    std::u16string_view rest = WithoutTrailingBlanks(text);
    int result = 1;
    try {
        while (!rest.empty()) {
            const size_t bar = rest.find(u'|');
            const std::u16string_view piece = rest.substr(0, bar);
            rest = bar == std::u16string_view::npos ? std::u16string_view() : rest.substr(bar + 1);
            // An empty piece, as between two bars, is no condition.
            if (IsBlankPiece(piece))
                continue;
            PDFAction_condition condition;
            if (!ParsePDFActionCondition(doc, piece, condition)) {
                // One bad piece marks the whole result but does not end the loop: with three
                // pieces and a bad second, the list gains two conditions and 0 is returned.
                result = 0;
                continue;
            }
            if (!list)
                list = std::make_unique<CompletionConditionList>();
            list->Add(condition);
        }
    } catch (const std::bad_alloc&) {
        // Drops the entire list, including conditions it held before the call.
        list.reset();
        ReportOutOfMemory(u"conditional PDF action");
        return 0;
    }
    return result;
}
