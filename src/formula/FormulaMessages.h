#pragma once

// Where the formula language's messages go: the run's error reporter while
// a batch or output run is active, else a numbered Error (lexer and parser)
// or an error box (operators and functions).

#include <array>
#include <cstdint>
#include <span>

#include "platform/text/FormatArg.h"

struct FormulaContext;

enum class FormulaReportStyle { Numbered, ErrorBox, OkBox };

void ReportFormulaMessageV(const FormulaContext& ctx, FormulaReportStyle style, uint32_t id,
                           std::span<const platform::FormatArg> args);

template <class... Args>
void ReportFormulaMessage(const FormulaContext& ctx, FormulaReportStyle style, uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    ReportFormulaMessageV(ctx, style, id, list);
}

// Message 19006, or 19008 with a field; silent when the preferences say so.
void ReportDivideByZero(const FormulaContext& ctx, std::u16string_view function, std::u16string_view field = {});
