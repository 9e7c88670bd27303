/*
 * Binds the state's setting names to one DocumentDataSettings, either the document's or one the
 * state makes for itself. Both public constructors go through the private one, so the bindings are
 * listed once. A write through a name changes the record directly, and assigning a whole new
 * definition in place keeps the references valid.
 */
#include "model/DataFileState.h"

DataFileState::DataFileState() : DataFileState(std::make_unique<DocumentDataSettings>(), nullptr) {}

// The settings are borrowed, so they must outlive this state.
DataFileState::DataFileState(DocumentDataSettings& documentSettings) : DataFileState(nullptr, &documentSettings) {}

DataFileState::~DataFileState() = default;

// Exactly one of the two arguments is non-null. ownSettings_ must stay declared before settings,
// because members are initialised in declaration order and the reference may be taken from it.
// Some names differ from their targets: recordLength is lineLength, and ansiNames is convertText.
DataFileState::DataFileState(std::unique_ptr<DocumentDataSettings> own, DocumentDataSettings* external)
    : ownSettings_(std::move(own)),
      settings(external ? *external : *ownSettings_),
      dataFileName(settings.dataFileName),
      utf16Data(settings.isUtf16),
      bigEndianData(settings.bigEndian),
      fixedLengthRecords(settings.definition.fixedRecordLength),
      recordLength(settings.definition.lineLength),
      linesPerRecord(settings.definition.linesPerPage),
      fieldDelimiter(settings.definition.delimiter),
      textQualifier(settings.definition.textQualifier),
      trimFields(settings.definition.stripSpaces),
      recordsPerGroup(settings.definition.recordsPerGroup),
      userFieldNames(settings.definition.userFieldNames),
      ansiNames(settings.definition.convertText),
      noDataCount(settings.definition.noDataCount),
      recordBreakMode(settings.definition.breakMode),
      breakCharacter(settings.definition.breakChar),
      breakText(settings.definition.breakText),
      conditionValue(settings.definition.breakValue),
      conditionOperator(settings.definition.breakOperator),
      pageBreakCode(settings.definition.breakCode),
      allowOverprint(settings.definition.overprint),
      tabSpacing(settings.definition.tabSpacing),
      pccTableName(settings.definition.pccTableName),
      pccTable(settings.definition.pccTable),
      vfuTable(settings.definition.vfuTable),
      startingRecord(settings.definition.startRecord),
      recordInterval(settings.definition.recordInterval),
      prefix(settings.definition.prefixOn),
      prefixStart(settings.definition.prefixStart),
      prefixLength(settings.definition.prefixLength),
      joinNonconsecutiveLines(settings.definition.joinLines),
      pdfSourceName(settings.pdfSourceName),
      noDataMode(settings.definition.noDataMode)
{
}
