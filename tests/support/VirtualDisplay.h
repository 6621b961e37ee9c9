#pragma once

namespace test
{

/** Starts a private X server without a window manager and points DISPLAY at it. It ends with the process. */
void startVirtualDisplay();

/** Where the server stacks a window of the screen, counted from the bottom among the screen's top-level windows (the
    frames that a window manager puts around them); -1 for one that it does not show. */
int getStackingPlace (void* nativeWindow);

} // namespace test
