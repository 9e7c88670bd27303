/*
 * Fills in what a cutter template leaves open: the name of its background form and its feed side.
 * The paper is classified from its size and orientation, and the resulting family and paper word
 * make the form's name.
 */
#include "app/CutterBackgroundForm.h"

#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "imposition/CutterTemplateNames.h"
#include "job/ImportTemplateStructure.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"

bool AssignCutterBackgroundForm(const OrvexDoc_struct& doc, ImportTemplateStructure& t)
{
    const bool portrait = (t.paperOrientation & 1) != 0;
    const int code = ClassifyPaperSize(t.paperWidth, t.paperHeight);
    const CutterPaper paper = CutterPaperOf(code, portrait, t.longEdgeFeed != 0);
    if (paper.paperWord.empty())
        return false;
    const char16_t letter = portrait ? u'P' : u'L';
    const CString name = BuildCutterTemplateName(paper.family, paper.paperWord, letter,
                                                 platform::Format(u"%u", paper.defaultNumber), u"dtd");
    const CString folder = GetFormsFolder(doc, true);
    if (FileExistsState(platform::JoinPath(folder, name)) != NoSuchFile) {
        t.layoutForm1 = name;
        return true;
    }
    // The variant numbered 5 is named without looking for its file, so true does not promise that
    // the form exists.
    t.layoutForm1 = BuildCutterTemplateName(paper.family, paper.paperWord, letter, u"5", u"dtd");
    return true;
}

int32_t ApplyVoruVodFeedDefault(ImportTemplateStructure& t)
{
    // With orientation 1 and the long-edge flag set both sides are true, giving 1; with
    // orientation 1 and the flag clear they differ, giving 2. Other template types and feed values
    // already set stay as they are.
    if (t.type == kTemplateVoruVod && t.feedCode == 0)
        t.feedCode = ((t.paperOrientation & 1) != 0) == (t.longEdgeFeed != 0) ? 1 : 2;
    return t.feedCode;
}
