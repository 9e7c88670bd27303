#pragma once

// The files a project archive carries: a job with its forms, data and
// images, or a single form with its data file, fonts and images, each with
// the folder kind it goes back to.

#include <string_view>
#include <vector>

#include "files/ProjectArchive.h"

class CVplJob;
struct OrvexDoc_struct;

// A rooted name as it is (global kind when it lies in the global folder),
// else the global folder's file when it exists, else the local one.
CString ResolveFormForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind);
CString ResolveImageForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind);

// The document's design file, data file, font files and images.
void CollectFormForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members);
// The font files and images of a form.
void CollectFormResourcesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members);
// The job setup file, the job's data source, the forms it names with their
// backs, the fonts and images of the pages read into its form records, the
// extra file and the current document's files.
// TODO(files): the job's additional resources (no record names their list).
void CollectJobForArchive(const OrvexDoc_struct& doc, const CVplJob& job, std::u16string_view jobFile,
                          std::u16string_view extraFile, std::vector<ArchiveMember>& members);
