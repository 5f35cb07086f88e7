#pragma once

// One fuzz target: a function that takes any bytes and must neither crash,
// hang nor trip a sanitizer. The signature is libFuzzer's, so a target also
// links against libFuzzer under clang; here ReplayMain.cpp drives it.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
