// The feed updater's settings for the program this process runs: its own folder, the user's
// home, the download folder in the user's cache, and the relaunch that ends this process and
// starts the new program, which waits for this one to have ended before it claims the data
// folder.
#pragma once

#include "Wynfold/Updates/Feed/FeedUpdater.h"
#include "Wynfold/Updates/Feed/UpdateFeedSettings.h"

#include <QStringList>
#include <filesystem>

namespace wynfold {

FeedUpdater::Settings installedProgramUpdates(const UpdateFeedSettings& feed);

// The arguments the new program is started with: this one's, and the naming of this process.
QStringList relaunchArguments(const QStringList& arguments);

// Starts the new program as a process of its own, with its arguments as a list (no shell reads
// them), and ends this one.
void relaunchProgram(const std::filesystem::path& executable, const QStringList& arguments);

} // namespace wynfold
