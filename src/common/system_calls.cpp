// SPDX-License-Identifier: MIT
#include "common/system_calls.h"

#include <time.h>
#include <unistd.h>

namespace blinkfetch {

// Filled by position, so the order must match SystemCalls' fields.
SystemCalls SystemCallsInUse = {::read, ::write, ::poll, ::nanosleep};

}  // namespace blinkfetch
