#pragma once

// "Assign Missing Resources": after a load that missed fonts, logos, images
// or the data file, the user gives each a substitute, imports a file for it,
// hides or removes an image, or names another data file. The combined
// dialog has all three sections; the single-kind dialogs one each. OK
// applies the choices; the caller reads the form again.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/CDialog.h"

class CDravikDoc;
class CListCtrl;
class CMainFrame;

// Row status texts, compared by their text.
inline constexpr char16_t kStatusNotAssigned[] = u"Not Assigned";
inline constexpr char16_t kStatusImported[] = u"Imported";
inline constexpr char16_t kStatusTemporary[] = u"Temporary";
inline constexpr char16_t kStatusPermanent[] = u"Permanent";
inline constexpr char16_t kStatusRemove[] = u"Remove";
inline constexpr char16_t kStatusHide[] = u"Hide";

// One row of either list: what is missing and the file imported for it.
struct MissingRow {
    CString name;
    int32_t kind = 0;       // 1 font, 2 logo, 4 image
    int32_t imageKind = 0;  // images only
    CString importPath;
};

class CComboBox;
struct OrvexDoc_struct;

// The member names of every font family of the resource set that is not a
// logo family, slot by slot.
void FillFontSubstituteList(const OrvexDoc_struct& doc, CComboBox& box);
// Those of the logo families, then the names of the graphics.
void FillImageSubstituteList(const OrvexDoc_struct& doc, CComboBox& box);

// The name of an image kind ("Unknown" outside the table).
CString ImageKindName(int32_t kind);

// Sort callback of both lists: code 0 names ascending, 4 descending, 2 and
// 6 by kind code; every other code keeps the rows as they are.
int CompareMissingRows(LPARAM a, LPARAM b, LPARAM code);

class CMissingResources : public CDialog {
public:
    static constexpr UINT IDD = 549;
    enum Section : unsigned { kFonts = 1, kImages = 2, kData = 4 };

    // Controls (the single-kind templates use the ids of their section).
    static constexpr UINT kFontGroup = 1519;
    static constexpr UINT kFontList = 1878;
    static constexpr UINT kFontImport = 1881;
    static constexpr UINT kFontSubstitute = 1816;
    static constexpr UINT kFontPermanent = 1889;
    static constexpr UINT kImageGroup = 1520;
    static constexpr UINT kImageList = 1879;
    static constexpr UINT kImageImport = 1877;
    static constexpr UINT kImageSubstitute = 1884;
    static constexpr UINT kImagePermanent = 1890;
    static constexpr UINT kImageRemove = 1340;
    static constexpr UINT kDataFile = 2265;
    static constexpr UINT kDataImport = 1882;
    static constexpr UINT kDataRemove = 1341;
    // The browse buttons beside the Import fields.
    static constexpr UINT kFontBrowse = 1883;
    static constexpr UINT kImageBrowse = 1885;
    static constexpr UINT kDataBrowse = 1886;

    explicit CMissingResources(CWnd* parent = nullptr);
    ~CMissingResources() override;

    unsigned Sections() const { return sections_; }

    // Inputs, set before DoModal.
    CDravikDoc* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    CString m_designName;
    CString m_resourceSetName;
    CString m_missingFrom;          // single-kind dialogs: the folder searched
    CStringArray m_fontNames;
    CStringArray m_logoNames;
    CStringArray m_imageNames;
    std::vector<int32_t> m_imageKinds;  // in step with m_imageNames
    CStringArray m_dataNames;           // only the first is used
    // Names offered besides those of the document's resource set.
    CStringArray m_fontSubstitutes;
    CStringArray m_imageSubstitutes;
    CStringArray m_exclusions;          // copy of the document's; appended on OK
    bool m_batch = false;               // hides data Remove in the data dialog

    // Results of OK.
    CString m_chosenDataFile;           // the data file's name, when one was chosen
    bool m_noDataFile = false;          // Remove checked for the data file
    bool m_fontListsRefresh = false;    // an imported font reached the fonts folder

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    CMissingResources(platform::DialogTemplate dialogTemplate, unsigned sections, CWnd* parent);

    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    // Delayed check of a typed import path, one per Import field.
    struct ImportField {
        UINT id = 0;
        UINT timer = 0;
        CString previous;
        bool pending = false;
        bool done = false;
    };
    enum Field { FontField, ImageField, DataField };

    bool Has(unsigned section) const { return (sections_ & section) != 0; }
    CListCtrl* List(UINT id) const;
    std::vector<int> SelectedRows(CListCtrl& list) const;
    MissingRow& RowOf(CListCtrl& list, int index) const;
    void SetRow(CListCtrl& list, int index, const CString& assignment, const CString& status,
                const CString& importPath, int statusColumn);
    void WriteImportQuietly(UINT id, const CString& text);
    void FreeRows();
    void ShowError(const CString& text) const;
    CString BrowseTitle(std::u16string_view base, const CString& name, size_t limit) const;

    // Delayed check.
    void OnImportChanged(Field field);
    void RunCheck(Field field);
    void OnChangeFontImport() { OnImportChanged(FontField); }
    void OnChangeImageImport() { OnImportChanged(ImageField); }
    void OnChangeDataImport() { OnImportChanged(DataField); }
    void OnKillFocusFontImport() { LeaveImport(FontField); }
    void OnKillFocusImageImport() { LeaveImport(ImageField); }
    void OnKillFocusDataImport() { LeaveImport(DataField); }
    void LeaveImport(Field field);
    void Browse(Field field);
    void OnBrowseFont() { Browse(FontField); }
    void OnBrowseImage() { Browse(ImageField); }
    void OnBrowseData() { Browse(DataField); }

    // Opening.
    int FillFontList();
    void AddFontRow(CListCtrl& list, const CString& name);
    int FillImageList();
    void AddImageRow(CListCtrl& list, const CString& name, int32_t kind, int32_t imageKind);
    void SetUpList(CListCtrl& list, int rows, UINT group, std::u16string_view caption);

    // Font section.
    void ShowFontRow(int index, bool fromKeys);
    void OnClickFontList(NMHDR& header, LRESULT& result);
    void OnKeyDownFontList(NMHDR& header, LRESULT& result);
    void OnFontPermanent();
    void OnSelChangeFontSubstitute();
    void OnKillFocusFontSubstitute();
    // A substitute the resource set defines as a scalable font asks for size,
    // style and orientation; false when the chosen name is then not defined.
    bool AssignScalableSubstitute(CListCtrl& list, int index, const CString& substitute);
    void CheckFontImport();
    bool FontRowsAssigned() const;
    void ApplyFontRows();

    // Image section.
    void ShowImageRow(int index);
    void OnClickImageList(NMHDR& header, LRESULT& result);
    void OnKeyDownImageList(NMHDR& header, LRESULT& result);
    void OnImagePermanent();
    void OnImageRemove();
    void OnSelChangeImageSubstitute();
    void OnKillFocusImageSubstitute();
    void CheckImageImport();
    bool ImageRowsAssigned() const;
    // False when a row's conversion failed and OK stops.
    bool ApplyImageRows();
    bool ImportImageRow(const MissingRow& row, const CString& type);

    // Data section.
    void CheckDataImport();
    void OnDataRemove();
    void EnableDataOk();
    bool DataFileValid(CString* path) const;
    void ApplyDataFile(const CString& path);

    unsigned sections_;
    ImportField fields_[3];
    std::vector<std::unique_ptr<MissingRow>> rows_;
    bool ready_ = false;
    bool fontPermanent_ = true;
    bool imagePermanent_ = true;
    bool imageRemove_ = false;
    bool dataRemove_ = false;
    bool fontSubstituteGuard_ = false;
    // The size and style last taken from the Assign Font dialog.
    CString fontSizeText_, fontStyleText_;
    bool imageSubstituteGuard_ = false;
    CString fontSubstitutePrevious_;
    bool sortDescending_[2][4] = {};
    CString fontBrowseTitle_ = u"Choose Font File";
    CString imageBrowseTitle_ = u"Choose Image File";
    CString dataBrowseTitle_ = u"Choose Data File";
};

// Fonts only (template 30183).
class CMissingResourcesFonts : public CMissingResources {
public:
    static constexpr UINT IDD = 30183;
    static constexpr UINT kMissingFrom = 1442;
    explicit CMissingResourcesFonts(CWnd* parent = nullptr);
};

// Logos and images only (template 30184).
class CMissingResourcesImages : public CMissingResources {
public:
    static constexpr UINT IDD = 30184;
    static constexpr UINT kMissingFrom = 1443;
    explicit CMissingResourcesImages(CWnd* parent = nullptr);
};

// The data file only (template 30185); OK starts disabled.
class CMissingResourcesData : public CMissingResources {
public:
    static constexpr UINT IDD = 30185;
    static constexpr UINT kMissingFrom = 1441;
    explicit CMissingResourcesData(CWnd* parent = nullptr);
};
