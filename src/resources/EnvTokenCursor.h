#pragma once

// The token stream of one resource-set parse as the statement readers see
// it: the current token and its value, the fault mark of the statement being
// read and the statement number.

#include <cstdint>
#include <string>

#include "platform/text/CString.h"
#include "platform/text/Utf.h"
#include "resources/StatementLexer.h"

struct OrvexDoc_struct;

struct EnvTokenCursor {
    EnvTokenCursor(OrvexDoc_struct& doc, std::string source) : doc_(doc), lexer_(doc, std::move(source)) {}

    void Advance() { token_ = lexer_.Next(value_); }
    bool Accept(int token)
    {
        if (token_ != token)
            return false;
        Advance();
        return true;
    }
    void Expect(int token)
    {
        if (!Accept(token))
            ok_ = false;
    }
    void SkipToSemicolon()
    {
        while (token_ != kTokSemicolon && token_ != kTokEnd)
            Advance();
    }
    CString Text() const { return platform::Utf8ToUtf16(value_.text); }
    bool IsWord() const { return token_ == kTokName || token_ == kTokNumber; }
    bool IsText() const { return token_ == kTokString || token_ == kTokChar; }
    bool IsResourceName() const { return IsWord() || token_ == kTokXString || token_ == kTokNString; }

    OrvexDoc_struct& doc_;
    StatementLexer lexer_;
    int token_ = kTokEnd;
    EnvTokenValue value_;
    bool ok_ = true;
    uint16_t statementNumber_ = 0;
};
