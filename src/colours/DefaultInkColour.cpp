#include "colours/DefaultInkColour.h"

std::optional<uint32_t> GetDocDefaultInkRgb(OrvexDoc_struct& /*doc*/)
{
    return std::nullopt;
}
