#pragma once
// Finding the run's captured entry of a form, and comparing background
// file names where "None" stands for no file.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "pdf/render/CPDFGenerator.h"

// Equal without regard to case, or both names of no file.
bool SameFileNameOrBothNone(std::u16string_view a, std::u16string_view b);

// The index of the last entry that matches the form, or nothing.
std::optional<size_t> FindCapturedFormEntry(const std::vector<CPDFGenerator::CapturedForm>& table,
                                            const CPDFGenerator::CapturedFormKey& form);
