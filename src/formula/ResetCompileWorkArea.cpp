#include "formula/ResetCompileWorkArea.h"

#include <cstring>

#include "model/CompileWorkArea.h"
#include "model/OrvexDoc_struct.h"

void ResetCompileWorkArea(OrvexDoc_struct& doc)
{
    CompileState& state = doc.Compile;
    // A document that never allocated a work area has nothing to clear.
    if (CompileWorkArea* area = state.workArea.get()) {
        std::memset(static_cast<void*>(area), 0, sizeof *area);
        area->lineNumber = -1;
        area->lastIndex = -1;
    }
    state.lookahead = u' ';
    state.readPosition = 0;
    state.lexerState = 0;
    state.currentToken = expression_token{};
    state.reduction = expression_token{};
    state.compiling = 0;
}
