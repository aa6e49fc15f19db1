// The installed `wynfold` program, with the updater this build was configured with.
#include "Wynfold/Updates/BuildUpdater.h"
#include "WynfoldUI/Entry/WynfoldProgram.h"

int main(int argc, char** argv) {
    return wynfold::ui::runWynfoldProgram(argc, argv, wynfold::buildUpdaterFactory);
}
