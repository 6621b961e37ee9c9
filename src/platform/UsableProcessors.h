#pragma once

namespace platform
{

/** How many logical processors this process may run on now, which its affinity may make fewer than the machine has.
    Any thread. */
int countUsableProcessors();

} // namespace platform
