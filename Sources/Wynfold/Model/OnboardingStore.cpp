/*
 * Keeps the setup guide's progress in one file by handing each call to the core's file functions.
 * The path is fixed at construction, and the confirmation callback goes along with writes only,
 * not with reading or with setting an unreadable file aside.
 */
#include "Wynfold/Model/OnboardingStore.h"

#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Storage/UnreadableFileKeeping.h"

namespace wynfold {

OnboardingFileStore::OnboardingFileStore(const std::filesystem::path& folder,
                                         DataFolderConfirmation confirm)
    : file_(folder / OnboardingFile::fileName)
    , confirm_(std::move(confirm)) {}

Result<std::optional<OnboardingProgress>, OnboardingFileError> OnboardingFileStore::read() {
    return OnboardingFile::read(file_);
}

Result<void, OnboardingFileError> OnboardingFileStore::write(const OnboardingProgress& progress) {
    return OnboardingFile::write(progress, file_, confirm_);
}

Result<std::optional<std::filesystem::path>, PersistenceError>
OnboardingFileStore::keepUnreadable() {
    return keepUnreadableFile(file_);
}

} // namespace wynfold
