// Every fuzz target defines this entry point. Built with clang and -fsanitize=fuzzer it
// is driven by libFuzzer; otherwise ReplayMain.cpp feeds it the checked-in corpus.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
