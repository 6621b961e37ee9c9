#pragma once

namespace platform
{

/** Whether libjack's own messages reach the terminal. The program asks JACK for its ports at every start, and where
    no server runs libjack says so in some ten lines that read like errors: they are shown only where the player has
    chosen JACK. Loads libjack, as the JACK device type does, where the system has it; without it there is nothing to
    tell. Message thread. */
void showJackMessages (bool shown);

} // namespace platform
