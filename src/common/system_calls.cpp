// SPDX-License-Identifier: MIT
#include "common/system_calls.h"

#include <unistd.h>

namespace blinkfetch {

SystemCalls SystemCallsInUse = {::read, ::write, ::poll};

}  // namespace blinkfetch
