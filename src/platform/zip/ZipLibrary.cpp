/*
 * Binds the libzip functions by name at run time and hands them out as a table of pointers.
 * SystemZip loads the table once and keeps it for the rest of the run; Zip() dereferences that
 * result unchecked, so code that opens an archive has to test SystemZip() for null first.
 */
#include "platform/zip/ZipLibrary.h"

#include "platform/runtime/LibraryCalls.h"

namespace platform {

// Has to name every pointer of ZipCalls. A new call needs a field, a binding below and a term
// here; without the term, a library lacking the function would still count as complete.
bool ZipCalls::Complete() const {
  return open && close && discard && getError && errorCodeZip && errorInitWithCode && errorString && errorFini &&
         getNumEntries && statIndex && nameLocate && fileGetExternalAttributes && fopenIndex && fread && fclose &&
         fileGetError && dirAdd && sourceFile && sourceFree && fileAdd && registerProgressCallback &&
         registerCancelCallback;
}

std::unique_ptr<const ZipCalls> LoadZipLibrary(const char* fileName) {
  return LoadLibraryCalls<ZipCalls>(fileName, [](void* library, ZipCalls& calls) {
    BindLibraryCall(library, "zip_open", calls.open);
    BindLibraryCall(library, "zip_close", calls.close);
    BindLibraryCall(library, "zip_discard", calls.discard);
    BindLibraryCall(library, "zip_get_error", calls.getError);
    BindLibraryCall(library, "zip_error_code_zip", calls.errorCodeZip);
    BindLibraryCall(library, "zip_error_init_with_code", calls.errorInitWithCode);
    BindLibraryCall(library, "zip_error_strerror", calls.errorString);
    BindLibraryCall(library, "zip_error_fini", calls.errorFini);
    BindLibraryCall(library, "zip_get_num_entries", calls.getNumEntries);
    BindLibraryCall(library, "zip_stat_index", calls.statIndex);
    BindLibraryCall(library, "zip_name_locate", calls.nameLocate);
    BindLibraryCall(library, "zip_file_get_external_attributes", calls.fileGetExternalAttributes);
    BindLibraryCall(library, "zip_fopen_index", calls.fopenIndex);
    BindLibraryCall(library, "zip_fread", calls.fread);
    BindLibraryCall(library, "zip_fclose", calls.fclose);
    BindLibraryCall(library, "zip_file_get_error", calls.fileGetError);
    BindLibraryCall(library, "zip_dir_add", calls.dirAdd);
    BindLibraryCall(library, "zip_source_file", calls.sourceFile);
    BindLibraryCall(library, "zip_source_free", calls.sourceFree);
    BindLibraryCall(library, "zip_file_add", calls.fileAdd);
    BindLibraryCall(library, "zip_register_progress_callback_with_state", calls.registerProgressCallback);
    BindLibraryCall(library, "zip_register_cancel_callback_with_state", calls.registerCancelCallback);
  });
}

const ZipCalls* SystemZip() {
  // The static is initialised once, even when several threads arrive together. A failed load is
  // kept as null too, so later calls do not try again.
  static const std::unique_ptr<const ZipCalls> calls = LoadZipLibrary(kZipLibrary);
  return calls.get();
}

}  // namespace platform
