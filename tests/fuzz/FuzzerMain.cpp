// The libFuzzer entry of one target, chosen when the fuzzer is built (QUOL_FUZZ_ENTRY names the function).
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return QUOL_FUZZ_ENTRY(data, size); }
