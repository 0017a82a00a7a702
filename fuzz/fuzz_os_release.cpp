// os-release contents through the name scan, the display buffer and the logo
// selection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "logos/logos.h"
#include "probes/probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string name = blinkfetch::DistroName(blinkfetch::LineList::FromBytes(bytes));
  if (name.find_first_of("\"\r\n") != std::string::npos) {
    std::abort();
  }
  blinkfetch::LongField field;
  blinkfetch::FillField(field, name);
  for (std::size_t i = 0; i < field.size(); ++i) {
    auto byte = static_cast<unsigned char>(field[i]);
    bool c1 = byte == 0xC2 && i + 1 < field.size() &&
              static_cast<unsigned char>(field[i + 1]) >= 0x80 &&
              static_cast<unsigned char>(field[i + 1]) <= 0x9F;
    if ((byte >= 0x01 && byte <= 0x1F) || byte == 0x7F || c1) {
      std::abort();  // a control byte would reach the terminal
    }
  }
  blinkfetch::SelectLogo(std::string_view(field.data(), field.size()));
  return 0;
}
