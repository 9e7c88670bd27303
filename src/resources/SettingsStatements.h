#pragma once

// The statements of a resource-set source that set the set as a whole: the
// printer, the language, paths, paper, titles and the other once-only
// settings, the TABLE and OMR lists and IMAGENAME entries.

struct EnvTokenCursor;

class SettingsStatements {
public:
    explicit SettingsStatements(EnvTokenCursor& cursor) : c_(cursor) {}

    // Reads the statement that starts at the current token when it is one
    // of these; false (nothing read) otherwise.
    bool Statement();

private:
    bool Once(bool secondMask, int bit, int slot, const char16_t* label);
    void RecordStatement(int fixedKeyword);
    void EscapeStatement();
    void FormatStatement();
    void MappingFilesStatement();
    void PathStatement();
    void PrinterStatement();
    void PrinterOptions(bool& any);
    void CodePageStatement();
    void AfpRecordStatement();
    void EndLineStatement();
    void StatusStatement();
    void TitleStatement();
    void KeyStatement();
    void MarginsStatement();
    void OrientationStatement();
    void PaperStatement();
    void BlockStatement();
    void MappingCodeStatement(int code);
    void ResetStatement();
    void LanguageStatement();
    void SymbolStatement();
    void NamedSettingStatement(int keyword);
    void TableStatement();
    void OmrStatement();
    void ImageNameStatement();

    EnvTokenCursor& c_;
};
