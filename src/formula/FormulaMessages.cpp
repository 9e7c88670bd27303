/*
 * Turns a message number and its arguments into text and picks one outlet for it, in a fixed
 * order; the divide-by-zero report goes through the same choice unless it is muted.
 */
#include "formula/FormulaMessages.h"

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "formula/FormulaContext.h"

void ReportFormulaMessageV(const FormulaContext& ctx, FormulaReportStyle style, uint32_t id,
                           std::span<const platform::FormatArg> args)
{
    const CString text = FormatMessageText(id, args);
    Workspace* frame = GetWorkspace();
    // An active run overrides the style; without a workspace the choice goes on below.
    if (ctx.runActive && frame) {
        frame->ReportRunError(text);
        return;
    }
    // A numbered message without a record falls through to the box with the Stop icon.
    if (style == FormulaReportStyle::Numbered && ctx.record) {
        ReportMessageV(*ctx.record, SeverityError, id, args);
        return;
    }
    const auto icon = style == FormulaReportStyle::OkBox ? platform::MessageIcon::Exclamation
                                                         : platform::MessageIcon::Stop;
    ShowOkBox(text, CString(u"Torvanis"), icon);
}

void ReportDivideByZero(const FormulaContext& ctx, std::u16string_view function, std::u16string_view field)
{
    if (GetWorkspace()->m_Preferences.QuietNumbers())
        return;
    if (!field.empty())
        ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19008, function, field);
    else
        ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19006, function);
}
