/*
 * Clears two capabilities from the calling thread's effective set on construction and writes the
 * saved sets back on destruction, so both must happen on the same thread.
 */
#include "TestSupport/FileModesEnforced.h"

#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace wynfold::testing {
namespace {

// Pid 0 names the calling thread: capabilities belong to threads, not to the process.
__user_cap_header_struct thisThread() {
    return {.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
}

bool capabilities(__user_cap_data_struct* data) {
    auto header = thisThread();
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(const __user_cap_data_struct* data) {
    auto header = thisThread();
    return ::syscall(SYS_capset, &header, data) == 0;
}

void withoutEffective(__user_cap_data_struct* data, int capability) {
    // Each entry holds 32 capabilities: CAP_DAC_READ_SEARCH, number 2, is mask 4 in entry 0. The
    // permitted set stays as it was, which is what allows the destructor to raise them again.
    data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
}

} // namespace

FileModesEnforced::FileModesEnforced() {
    if (::geteuid() != 0)
        return;
    applies_ = false;
    if (!capabilities(saved_))
        return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(reduced, saved_, sizeof reduced);
    withoutEffective(reduced, CAP_DAC_OVERRIDE);
    withoutEffective(reduced, CAP_DAC_READ_SEARCH);
    dropped_ = setCapabilities(reduced);
    applies_ = dropped_;
}

FileModesEnforced::~FileModesEnforced() {
    if (dropped_)
        setCapabilities(saved_);
}

} // namespace wynfold::testing
