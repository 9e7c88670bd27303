#pragma once

// The final file names of a run's output: a name for output whose resolved
// name has no file-name part, numbered names for the parts of a split run
// with a fixed name, and numbered names for parts named from data that never
// overwrite a file written earlier in the same run. Every name of a part
// ends in ".pdf".

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/text/CString.h"

// "<folder>/Undefined_PDF_name<nnnnn>", with "-" after it for a split part.
// `undefinedCounter` is the user's undefined-name counter; it is raised by 1
// (and wraps from 65535 to 0).
CString MakeUndefinedOutputName(std::u16string_view resolvedPath, bool splitPart, uint16_t& undefinedCounter);

// The state the naming of a run's parts keeps.
struct OutputPartNaming {
    int32_t partCounter = 0;       // parts named so far
    CString firstPartName;         // data-driven: the first part's resolved name
    // When the run began; a file changed after it was written by this run.
    std::filesystem::file_time_type runStart{};
};

// Name, part number and ".pdf"; existing files are not looked at.
CString NextSplitOutputName(std::u16string_view resolvedName, OutputPartNaming& naming, uint16_t& undefinedCounter);

// The first part gets the bare name; a later part the bare name when no such
// file exists, else the name with the first number (0 when the bare name is
// a file of an earlier run, else from 1) whose file was not written by this
// run.
CString NextDataDrivenOutputName(std::u16string_view resolvedName, OutputPartNaming& naming,
                                 uint16_t& undefinedCounter);
