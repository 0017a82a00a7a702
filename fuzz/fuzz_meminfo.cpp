// SPDX-License-Identifier: MIT
// Memory summary contents through the field lookup and the memory text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "probes/probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string text = blinkfetch::FormatMemory(blinkfetch::LineList::FromBytes(bytes));
  if (text == "Unknown") {
    return 0;
  }
  std::size_t middle = text.find("GB / ");
  if (middle == std::string::npos || !text.ends_with("GB") ||
      text.find_first_not_of("-0123456789.GB /") != std::string::npos) {
    std::abort();
  }
  return 0;
}
