/*
 * Checks that resetting the compile work area returns both the area and the lexer fields beside it
 * to their starting state. One test fills everything with other values first, and the other runs
 * the reset with no area allocated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/CompileWorkArea.h"
#include "formula/ResetCompileWorkArea.h"
#include "model/OrvexDoc_struct.h"

namespace {

// Every byte zero except the two fields of the line being read.
bool ClearedExceptLine(const CompileWorkArea& area)
{
    CompileWorkArea expected;
    // The comparison below covers raw bytes, including any padding between fields, so the expected
    // area is cleared with memset. Plain member initialization could leave padding undefined.
    std::memset(static_cast<void*>(&expected), 0, sizeof expected);
    expected.lineNumber = expected.lastIndex = -1;
    return std::memcmp(&area, &expected, sizeof area) == 0;
}

TEST(CompileWorkArea, ResetClearsTheAreaAndTheLexerState)
{
    auto doc = std::make_unique<OrvexDoc_struct>();
    CompileState& state = doc->Compile;
    state.workArea = std::make_unique<CompileWorkArea>();
    CompileWorkArea& area = *state.workArea;
    // A pattern that is neither 0 nor -1 makes each byte the reset misses show up in the
    // comparison.
    std::memset(static_cast<void*>(&area), 0x5A, sizeof area);
    state.lookahead = u'x';
    state.readPosition = 17;
    state.lexerState = 4;
    state.currentToken = expression_token::String(u"NAME");
    state.reduction = expression_token::Real(2.5);
    state.compiling = 1;

    ResetCompileWorkArea(*doc);

    EXPECT_TRUE(ClearedExceptLine(area));
    EXPECT_EQ(state.workArea.get(), &area);  // cleared in place, not replaced
    EXPECT_EQ(state.lookahead, u' ');
    EXPECT_EQ(state.readPosition, 0);
    EXPECT_EQ(state.lexerState, 0);
    // The token was a string before, so both its type and its text must have been replaced.
    EXPECT_EQ(state.currentToken.type, FormulaInt);
    EXPECT_TRUE(state.currentToken.text.empty());
    EXPECT_EQ(state.reduction.realValue, 0.0);
    EXPECT_EQ(state.compiling, 0);
}

TEST(CompileWorkArea, ResetWithoutAnAreaResetsTheStateOnly)
{
    // No work area is created here, so the reset must neither use the null pointer nor allocate an
    // area.
    auto doc = std::make_unique<OrvexDoc_struct>();
    doc->Compile.lexerState = 3;
    doc->Compile.lookahead = u'(';
    ResetCompileWorkArea(*doc);
    EXPECT_EQ(doc->Compile.workArea, nullptr);
    EXPECT_EQ(doc->Compile.lexerState, 0);
    EXPECT_EQ(doc->Compile.lookahead, u' ');
}

}  // namespace
