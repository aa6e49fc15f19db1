// The user's sentences that several steps of a restore share.
#pragma once

namespace wynfold::restoreSentences {

// The run's stop reason when the screens or the Desktop service changed under it.
inline constexpr const char* configurationChanged =
    "The screen or Desktop configuration changed. Restore again to continue with the remaining "
    "windows.";
// A window's line when the user stopped the restore before the window was verified.
inline constexpr const char* stoppedBeforeVerified =
    "Restore stopped before this window was verified.";

} // namespace wynfold::restoreSentences
