#pragma once

// The block statements of the job setup file that describe the job's
// order, vertical format, template, profile and banner.

#include <string_view>
#include <vector>

#include "model/vfuEntry.h"
#include "data/JobSheetSettings.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// ORDER: the text after its first '{'. Sets are appended; reading stops at
// the first character that does not fit.
void ParseOrderStatement(std::u16string_view text, std::vector<JobSetOrderArray>& order);
// `written` maps a form-list position to its position among the forms the
// FORMS statement writes (-1: not written); positions it drops are left out.
CString FormatOrderStatement(const std::vector<JobSetOrderArray>& order, const std::vector<int>& written);

// VFU: the text between its braces. The table has at least 11 rows; rows
// the text names are overwritten.
void ParseVfuList(std::u16string_view text, OCArray<vfuEntry>& table);
CString FormatVfuStatement(const OCArray<vfuEntry>& table);

// TEMPLATE and PROFILE take the whole statement line.
void ParseTemplateStatement(std::u16string_view line, JobTemplate& templ);
CString FormatTemplateStatement(const JobTemplate& templ);
CString ParseProfileStatement(std::u16string_view line);
CString FormatProfileStatement(const CString& profile);

// BANNER: the whole statement line.
void ParseBannerStatement(std::u16string_view line, JobBanner& banner);
CString FormatBannerStatement(const JobBanner& banner);
