// `wynfold-self-updating`: the `wynfold` program with the updater the relaunch test drives.
#include "SelfUpdatingUpdater.h"
#include "WynfoldUI/Entry/WynfoldProgram.h"

int main(int argc, char** argv) {
    return wynfold::ui::runWynfoldProgram(argc, argv, wynfold::selfUpdatingUpdaterFactory);
}
