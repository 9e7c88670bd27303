#pragma once

// "Properties" of a design, project or command-set file: its place, kind,
// size and times, its data file, and for a project its pages and further
// resources with the times of their files. Only the description is edited.

#include <cstdint>

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CFileProperties : public CDialog {
public:
    static constexpr UINT IDD = 1057;
    static constexpr UINT kFileId = 1700, kLocationId = 1701, kTypeId = 1702, kSizeId = 1703;
    static constexpr UINT kCreatedId = 1704, kModifiedId = 1705, kReadOnlyId = 1706, kHiddenId = 1707;
    static constexpr UINT kDataFileId = 1708, kDataLineId = 1709, kDescriptionId = 1710;
    static constexpr UINT kResourceSetId = 1711, kPaperSizeId = 1712, kPaperSize2Id = 1713;
    static constexpr UINT kTemplateId = 1714, kCreatorId = 1715;
    static constexpr UINT kPagesLabelId = 1716, kPagesId = 1717;
    static constexpr UINT kResourcesLabelId = 1718, kResourcesId = 1719;

    explicit CFileProperties(CWnd* parent = nullptr);

    CString m_FilePath;
    CString m_ProjectFolder;  // empty for a single file
    CString m_DataFileName = u"No-Data";
    CString m_DataFileLine;
    CString m_Description;
    CString m_ResourceSet;
    CString m_PaperSize;
    CString m_PaperSize2;
    CString m_TemplateName;
    CString m_Creator;
    int m_ReadOnly = 0;
    int m_Hidden = 0;
    int32_t m_Project = 0;  // the pages and resources are listed
    int32_t m_NoData = 0;
    int32_t m_PdfAsData = 0;
    int32_t m_DescriptionChanged = 0;
    int32_t m_DataType = 3;  // 0 delimited, 1 line-mode, 2 XML, 3 no data, 4 other
    CStringArray m_PageNames;
    CStringArray m_ResourceNames;
    // Its folders serve when there is no project folder; may be null.
    const OrvexDoc_struct* m_Document = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowFile();
    void ShowDataFile();
    void ListPages();
    void ListResources();
    CString Folder(const char16_t* projectPart, int kind, bool second) const;
    void OnChangeDescription();
};
