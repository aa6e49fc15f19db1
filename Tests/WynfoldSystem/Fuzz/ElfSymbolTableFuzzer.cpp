// libFuzzer target for the symbol-table search: any bytes at all must give an answer without a
// read outside them. scripts/fuzz builds it with clang and runs it briefly.
#include "WynfoldSystem/ElfSymbolTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wynfold::findLocalFunctionSymbol(std::span(data, size),
                                     "_ZL54SLSPerformAsynchronousBridgedWindowManagementOperation"
                                     "P47SLSAsynchronousBridgedWindowManagementOperation");
    return 0;
}
