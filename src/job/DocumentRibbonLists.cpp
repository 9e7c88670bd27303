// The ribbon's combo lists of the files in the document's folders.

#include "workspace/Workspace.h"
#include "core/ListHelpers.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr std::u16string_view kImageExtensions = u"bmp;dib;tif;jpg;png;wmf;pdf";
constexpr uint32_t kSearchForFiles = 25912;

}  // namespace

void CDravikDoc::FillRibbonFileLists(Workspace& frame)
{
    CStringArray images;
    // Only the image listing passes an extension filter, since its pattern "*.*" would let other
    // files in.
    ListFilesToArray(images, GetImagesFolder(*this, false) + u"*.*", false, true, true, &kImageExtensions);
    frame.Windows().FillRibbonList(RibbonList::Images, images);

    CStringArray forms;
    ListFilesToArray(forms, frame.UserFolder + u"*.dtd", false, true, true, nullptr);
    CStringArray programForms;
    ListFilesToArray(programForms, frame.ProgramFileFolder + u"*.dtd", false, true, true, nullptr);
    // The user's forms are listed first, so a program form with the same name, in whatever case,
    // is left out.
    for (const CString& name : programForms) {
        const bool listed = std::any_of(forms.begin(), forms.end(),
                                        [&name](const CString& entry) { return platform::EqualsNoCase(entry, name); });
        if (listed)
            continue;
        // The name goes before the first entry that sorts after it, or at the end: "Card.dtd"
        // lands between "Bill.dtd" and "Form.dtd".
        const auto at = std::find_if(forms.begin(), forms.end(), [&name](const CString& entry) {
            return platform::CompareNoCase(entry, name) > 0;
        });
        forms.insert(at, name);
    }
    frame.Windows().FillRibbonList(RibbonList::FrontForm, forms);
    frame.Windows().FillRibbonList(RibbonList::BackForm, forms);
    FillRibbonDataList(frame);
}

void CDravikDoc::FillRibbonDataList(Workspace& frame)
{
    const CString current = frame.Windows().GetRibbonListText(RibbonList::DataFile);
    const bool usesPdfData = PdfAsData != 0 || (Job != nullptr && Job->imageData);
    // PDF files are offered when a job is open, the ribbon text starts with PDF and the document
    // or its job takes its data from a PDF.
    const bool pdfData = frame.JobOpen && platform::StartsWithNoCase(current, u"PDF") && usesPdfData;
    // An empty ribbon text comes first and lists all files, whatever the kind of data.
    const std::u16string_view pattern = current.empty() ? u"*.*" : pdfData ? u"*.pdf" : u"*.csv";
    // The search entry leads the list, so the combo has something to pick even when the folder
    // holds no matching file.
    CStringArray names{platform::LoadString(kSearchForFiles)};
    ListFilesToArray(names, GetDataFolder(*this, false) + CString(pattern), false, false, false, nullptr);
    frame.Windows().FillRibbonList(RibbonList::DataFile, names);
}
