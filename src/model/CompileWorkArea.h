#pragma once

// What a compile keeps in the document: the lexer's lookahead, read
// position and state, the token being read and the value of the last
// reduction, the compiling byte, and while a compile runs its work area (the
// source's read buffer, the line being read with the lines before it for the
// error listing, and the statement's text pool).
// The resource-set compiler reads by its own buffers, not through this area.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "model/SourceLineHistory.h"
#include "model/expression_token.h"

struct CompileWorkArea {
    // The line being read: its number and the index of its last character
    // (-1 after a reset), and the column of the token.
    int16_t lineNumber = -1;
    int16_t lastIndex = -1;
    int16_t column = 0;
    uint8_t rawLine = 0;   // set while a quoted string or a comment is read
    uint16_t readCount = 0;
    uint16_t readPosition = 0;
    uint8_t readBuffer[1024] = {};
    SourceLineHistory lines;
    uint16_t poolFill = 0;
    char textPool[24576] = {};
};
// Cleared as bytes, so it holds no object with its own construction.
static_assert(std::is_trivially_copyable_v<CompileWorkArea>);

struct CompileState {
    char16_t lookahead = u' ';
    int16_t readPosition = 0;
    int16_t lexerState = 0;
    expression_token currentToken;
    expression_token reduction;
    uint8_t compiling = 0;
    std::unique_ptr<CompileWorkArea> workArea;  // only while a compile runs
};
