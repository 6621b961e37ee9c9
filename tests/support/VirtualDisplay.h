#pragma once

namespace test
{

/** Starts a private X server without a window manager and points DISPLAY at it. It ends with the process. */
void startVirtualDisplay();

} // namespace test
