// While one lives, the calling thread is refused what a file's mode refuses, even in a test run
// as root (as CI runs): root reads and writes any file only through two capabilities, which are
// dropped from the thread's effective set here and taken back at the end. For an ordinary user it
// changes nothing. Keep it around the call under test only, so that the test's own set-up and
// checks still see everything.
#pragma once

#include <linux/capability.h>

namespace wynfold::testing {

class FileModesEnforced {
public:
    FileModesEnforced();
    ~FileModesEnforced();
    FileModesEnforced(const FileModesEnforced&) = delete;
    FileModesEnforced& operator=(const FileModesEnforced&) = delete;

    // Whether file modes now apply to this thread; false only when root could not give up the
    // capabilities.
    bool applies() const { return applies_; }

private:
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool dropped_ = false;
    bool applies_ = true;
};

} // namespace wynfold::testing
