#pragma once

// Numbered texts of design-file reading and writing.

#include <cstdint>

inline constexpr uint32_t kMsgUnsupportedFormExtension = 17501;  // "Form file '%s' with extension %s is unsupported"
inline constexpr uint32_t kMsgFontUndefined = 17502;             // "Font #%d undefined"
inline constexpr uint32_t kMsgPdeNotFound = 13013;
inline constexpr uint32_t kMsgConditionInaccurate = 17504;       // "Condition information not accurate"
inline constexpr uint32_t kMsgSaveFailed = 17506;                // "Form file '%s' was not saved; %s"
inline constexpr uint32_t kLabelCharactersPerLine = 17507;       // "Characters/Line"
inline constexpr uint32_t kLabelLinesPerPage = 17508;            // "Lines/Page"
inline constexpr uint32_t kMsgLogoUndefined = 11010;             // "Logo #%d undefined"
inline constexpr uint32_t kMsgDataSettingOutOfRange = 18106;

