#pragma once

// The files a project archive carries: a job with its forms, data and
// images, or a single form with its data file, fonts and images, each with
// the folder kind it goes back to.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "model/image_condition.h"
#include "files/ProjectArchive.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CFormImage;
class CVplJob;
struct OrvexDoc_struct;
struct _form_record;

// Replaces the field references of an image name by the current record's
// values. Without one, names that hold references are passed over.
using ArchiveNameMerger = std::function<CString(std::u16string_view)>;

// A rooted name as it is (global kind when it lies in the global folder),
// else the global folder's file when it exists, else the local one.
CString ResolveFormForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind);
CString ResolveImageForArchive(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind);

// The "No Send Resources" preference: forms travel without their images
// and resource-set sources.
bool NoSendResourcesForArchive();

// The images of a rule tree: each image node's two files (the companion
// first), through the image rule, when they exist.
void CollectRuleImagesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                 const OCArray<image_condition>& tree);
// One image object: its merged data-driven name, or its rule tree, or its
// shown (else placed) file and its print file.
void CollectImageObjectForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                  const CFormImage& image, const ArchiveNameMerger& merge);
// The image objects of the document and the files of its logo objects.
// Nothing with "No Send Resources"; true.
bool CollectDocumentImagesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                                     const ArchiveNameMerger& merge = {});
// The resource-set source (user folder, the set's name, ".env") and the
// design file's error listing (user folder, its name, ".ERR"), in order.
CStringArray CollectResourceSetFilesForArchive(const OrvexDoc_struct& doc);
// The images that the job's form records of the same form carry.
void CollectJobFormImagesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                    const _form_record& form, const CVplJob& job);
// One form of a job: its design file (kind 0) with the images the job's
// records of it use, its background images, its data file, and, when the
// design file was added, the fonts, images and logos of the page read from
// it. A page not open anywhere is read into the job window's document
// (`loadedForm` then set). False when that page could not be read.
bool CollectJobFormFilesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                   const _form_record& form, const CVplJob& job, bool* loadedForm = nullptr);
// The job window's document shows the page of `formPath` again.
void ShowFormAgainAfterArchive(std::u16string_view formPath);
// The job's additional resources: a Type 1 font with its metrics (or the
// metrics with their font), an outline font of the system's fonts folder
// unless rooted (fonts), any other name as an image; each when it exists.
void CollectAdditionalResourcesForArchive(std::vector<ArchiveMember>& members, const OrvexDoc_struct& doc,
                                          const CStringArray& names);

// The document's design file (kind 0, not tested for existence), its data
// file, font files, images and logos, and its resource-set files.
void CollectFormForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                           const ArchiveNameMerger& merge = {});
// The font files, images and logos of a form.
void CollectFormResourcesForArchive(const OrvexDoc_struct& doc, std::vector<ArchiveMember>& members,
                                    const ArchiveNameMerger& merge = {});
// The job setup file, the job's data source, the forms it names with their
// backs, every form of the job with its files, the extra file and the
// current document's images and the job's additional resources.
void CollectJobForArchive(const OrvexDoc_struct& doc, const CVplJob& job, std::u16string_view jobFile,
                          std::u16string_view extraFile, std::vector<ArchiveMember>& members,
                          const ArchiveNameMerger& merge = {});
