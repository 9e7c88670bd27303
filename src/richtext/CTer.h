#pragma once

// The editor window through which texts are edited: it owns the rich-text
// control, runs its commands, moves its content in and out (as bytes in
// place of global memory), streams it through archives and gives the
// selection and caret as absolute positions.

#include <cstdint>
#include <vector>

#include "platform/richedit/RichEditControl.h"
#include "platform/ui/CWnd.h"

class CArchive;

class CTer : public CWnd {
    DECLARE_DYNAMIC(CTer)

public:
    static constexpr uint32_t kDefaultStyle = 0x50800049;
    static constexpr uint32_t kInPlaceStyle = 0x50800000;
    static constexpr uint32_t kWrappingStyle = 0x50800001;
    static constexpr uint32_t kDialogStyle = 0x5080000d;
    static constexpr UINT kEditorId = 1111;

    CTer() = default;
    ~CTer() override;

    // Style 0 takes the default style.
    bool Create(uint32_t style, const CRect& rect, CWnd* parent, UINT id);
    virtual uint32_t GetDefaultStyle() const { return kDefaultStyle; }
    // Loads a lone carriage return.
    virtual bool Clear();

    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    int RunCommand(int id);
    int SendCommand(int id);
    int Cut() { return RunCommand(platform::kRichCommandCut); }
    int Copy() { return RunCommand(platform::kRichCommandCopy); }
    int Paste() { return RunCommand(platform::kRichCommandPaste); }
    int Undo()
    {
        RunCommand(platform::kRichCommandUndo);
        return 1;
    }

    // The content in the exchange format in force.
    std::vector<uint8_t> GetContent() const { return control_.FetchContent(); }
    // Keeps the content fetched; returns its length.
    size_t FetchContent();
    bool LoadContent(const std::vector<uint8_t>& bytes);
    void ClearModified() { control_.ClearModified(); }

    // A 32-bit length, then the content bytes in chunks of 0x4000.
    void Serialize(CArchive& archive) override;
    // Throws the archive's end-of-file exception on a short read; the
    // buffer grows with the bytes read, so a damaged length costs nothing.
    bool LoadFromArchive(CArchive& archive, uint32_t length);
    void SaveToArchive(CArchive& archive);

    // Absolute positions, first <= last; 0, 0 without a selection.
    void GetSelectionRange(int& first, int& last) const;
    // -1 selects all; 0, -1 selects to the end (the caret goes there when
    // flag is 0); otherwise first to last inclusive.
    bool SelectRange(int first, int last, int flag);

    platform::RichEditControl& Control() { return control_; }
    const platform::RichEditControl& Control() const { return control_; }
    const std::vector<uint8_t>& Content() const { return content_; }

private:
    platform::RichEditControl control_;
    std::vector<uint8_t> content_;  // the content last fetched
};
