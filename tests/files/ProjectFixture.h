#pragma once

// An open project "W" of one job set: pages open in the frame's table of
// open documents, each told apart by its number of lines, and the design
// files written under Forms read back.

#include <string>
#include <vector>

#include "FilesFixture.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "model/DocumentCopies.h"
#include "workspace/Workspace.h"


inline value_unit Dots(int32_t dots)
{
    return value_unit::Resolved(dots * 1000, UnitInch);
}

// A letter page with `lines` horizontal lines, so that pages tell apart.
inline void PreparePage(CDravikDoc& page, int lines)
{
    page.InitDefaults(GetWorkspace(), 1);
    page.PageSetup.flags |= MultiUpSettings_record::kPortrait;
    page.PageSetup.pageWidth = Dots(2550);
    page.PageSetup.pageHeight = Dots(3300);
    page.PageSetup.pageWidthDots = 2550;
    page.PageSetup.pageHeightDots = 3300;
    page.PageWidth = 2550 * 1000;
    page.PageHeight = 3300 * 1000;
    page.PageWidthDots = 2550;
    page.PageHeightDots = 3300;
    for (int i = 0; i < lines; ++i) {
        CFormLine* line = page.AddNewLine(0);
        const int y = 100 * (i + 1);
        line->x1 = Dots(100);
        line->y1 = Dots(y);
        line->x2 = Dots(600);
        line->y2 = Dots(y);
        line->width = 4;
        line->startXDots = 100;
        line->startYDots = y;
        line->endXDots = 600;
        line->endYDots = y;
    }
}
// The form names of a job file, or none.
inline std::vector<std::u16string> FormsOfJobFile(const CString& path)
{
    CVplJob job;
    std::vector<std::u16string> names;
    if (!job.ReadJobFile(nullptr, path, CVplJob::kReadQuiet | CVplJob::kReadSilentOpen))
        return names;
    for (const JobFormEntry& entry : job.formEntries)
        names.push_back(entry.name);
    return names;
}

class ProjectFixture : public FilesFixture {
protected:
    ProjectFixture()
    {
        job_.name = u"W";
        job_.jobSets.resize(1);
        doc().Job = &job_;
        frame_.m_ProjectOpen = true;
        frame_.m_ProjectName = u"W";
        PreparePage(doc(), 0);
    }

    // A page of the project with `lines` lines, open in the frame's table.
    OrvexDoc_struct* OpenPage(const std::u16string& name, int lines, bool modified)
    {
        CDravikDoc page;
        PreparePage(page, lines);
        OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
        CopyDocumentToRecord(*record, page, 0);
        record->DocumentPath = Wide("Forms/") + name;
        record->Modified = modified ? 1 : 0;
        frame_.RegisterRecordPath(record, name);
        job_.jobSets[0].forms.push_back(_form_record{name});
        return record;
    }

    // Lines of the design file written under Forms, or -1 when there is none.
    int LinesIn(const std::string& name)
    {
        if (!Exists("Forms/" + name))
            return -1;
        CDravikDoc reread;
        PreparePage(reread, 0);
        if (LoadDesignFile(reread, Wide("Forms/" + name)) != DesignLoadResult::Loaded)
            return -1;
        return static_cast<int>(reread.ListOf<CFormLine>().GetCount());
    }

    CVplJob job_;
};

