#pragma once

// "Rule Based Image": the rule tree of an image object, whose actions name
// the image file to show, the file printed in its place and the page of a
// multi-page file, chosen record by record.

#include "model/image_condition.h"
#include "conditions/ui/CRuleTreeDlg.h"

class CFormImage;

// A text of at most n characters unchanged; a longer one as its first
// (n-3)/2 characters, "..." and its last (n-4)/2.
CString AbbreviateMiddle(std::u16string_view text, size_t n);

class CRuleBasedImage : public CRuleTreeDlg {
public:
    static constexpr UINT IDD = 30201;
    static constexpr UINT kImageSelectionButton = kActionButton;
    static constexpr UINT kFieldDefinesImageButton = 2240;
    static constexpr UINT kBoxFormattingButton = 2237;
    static constexpr UINT kImageLocatedCheck = 1598;

    explicit CRuleBasedImage(CWnd* parent = nullptr);

    CFormImage* ruleObject = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    void OnImageSelection();
    void OnFieldDefinesImage();

    // The file dialog's state, kept for every run while the program runs.
    static int s_filterIndex;
    static CString s_defaultExtension;
    static CString s_filePattern;

protected:
    condition_fields* NewNode() override { return KeepNode(image_condition{}); }
    void LoadRuleObject() override;
    void StoreRuleObject() override;
    void RunActionCommand() override { OnImageSelection(); }
    void EditAction() override;
    bool EditAllowsFinalElse(HTREEITEM item) const override;
    void AfterConditionEdit(HTREEITEM item, bool labelChanged) override;
    int CompareLevelItems(const condition_fields& a, const condition_fields& b) const override;
    bool StoresEvents() const override { return false; }
    void EnableForAction(HTREEITEM item) override;
    void AfterSelectionChange(HTREEITEM item) override;
    UINT MemoryLabelId() const override { return 27504; }
    bool ReadsAsEmptyOperand1(const condition_fields& node) const override;
    CString ActionLabel(const condition_fields& node) const override;

private:
    image_condition* ImageNode(HTREEITEM item) const { return static_cast<image_condition*>(Node(item)); }
    CString ImagesFolder() const;
    bool ImageFileFound(const CString& name) const;
};
