#include "colours/InkCatalogs.h"

std::optional<CString> FindBlackInkName(OrvexDoc_struct& /*doc*/)
{
    return std::nullopt;
}
