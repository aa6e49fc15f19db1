// The question every write into the data folder asks first: whether this process may still
// write into the folder that write has opened. A folder replaced while the app runs may belong
// to another instance by then.
#pragma once

#include "WynfoldCore/Storage/WynfoldPersistence.h"

namespace wynfold {

// Nothing, or the sentence that says why nothing may be written. Asked by the file writer with
// the folder it holds open, from the thread that writes, which may be another than the model's;
// the write then lands in that very folder (`FolderCheck`). One that is not set lets every write
// go ahead.
using DataFolderConfirmation = FolderCheck;

} // namespace wynfold
