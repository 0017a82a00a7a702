#include "common/failures.h"
#include "probes/probes.h"

namespace blinkfetch {
namespace {

constexpr const char* kOsReleasePath = "/etc/os-release";
constexpr std::string_view kNameMarker = "_NAME=\"";
// PRETTY_NAME and VENDOR_NAME qualify; CPE_NAME and NAME do not.
constexpr std::size_t kMinKeyLength = 6;

}  // namespace

std::string DistroName(const LineList& os_release) {
  std::string name;
  for (std::size_t i = 0; i < os_release.Count(); ++i) {
    std::string_view line = os_release.Line(i);
    std::size_t marker = line.find(kNameMarker);
    if (marker != std::string_view::npos && marker >= kMinKeyLength) {
      name = StripAll(line.substr(marker + kNameMarker.size()), "\"");
    }
  }
  return name;
}

std::string ReadDistroFrom(const char* path) {
  try {
    return DistroName(LineList::Load(path));
  } catch (const OpenFailure&) {
    return "Unknown";
  }
}

std::string ReadDistro() { return ReadDistroFrom(kOsReleasePath); }

}  // namespace blinkfetch
