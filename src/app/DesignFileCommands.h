#pragma once

// What the design-file list's Delete and Copy do to a job: the files that
// belong to it, and copies of a job or design file with its pages.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The job file, then each form's and back side's design file found in the
// Forms folder, each once; with `withBackups` the ".BAK" of each file that
// has one follows it.
CStringArray CollectJobFiles(OrvexDoc_struct& doc, std::u16string_view jobPath, bool withBackups);

// Copies the list's file `name` in the Forms folder as "Copy <name>" (or
// "Copy <n> <name>", n from `counter`); a job's pages are copied under the
// same rule and the copied job names its copied pages. The copy's path.
std::optional<CString> CopyDesignFile(OrvexDoc_struct& doc, std::u16string_view name, unsigned& counter);
