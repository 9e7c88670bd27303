#pragma once

// Node of a job-condition tree: a condition (kind 1) or an action taken
// after a PDF is made (kind 8).

#include "model/ConditionNode.h"

enum JobActionKind : int32_t {
    kJobActionNone = 0,
    kJobActionEmail = 1,
    kJobActionLpr = 2,
    kJobActionEmailAndLpr = 3,
    kJobActionPrint = 4,
    kJobActionEmailAndPrint = 5,
};

struct PDFAction_condition : condition_fields {
    // Kind 8.
    char16_t email_to[512] = {};
    char16_t printer_name[261] = {};
    char16_t lpr_server[261] = {};
    char16_t lpr_queue[261] = {};
    char16_t email_from[128] = {};
    char16_t email_cc[128] = {};
    char16_t email_bcc[128] = {};
    char16_t email_message[512] = {};
    char16_t email_subject[128] = {};
    char16_t lpr_file[261] = {};
    char16_t print_setting_text1[261] = {};
    char16_t print_setting_text2[128] = {};
    int32_t delete_pdf = 0;
    int32_t email_option = 0;
    int32_t action_kind = kJobActionNone;
    int32_t pdf_disposition = 0;  // 0 none, 1 attach the PDF, 2 no PDF is made
    int32_t print_settings[10] = {};  // the fifth and sixth are lengths in internal units

    OwnedArray<PDFAction_condition> children;
};
