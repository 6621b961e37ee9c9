#pragma once

namespace cmn
{

/** What happens to the modal windows when the program leaves or regains the foreground, or the settings open.
    Message thread.
*/
struct FloatingWindow
{
    /** Posts its dismissal to every open call-out dialog. */
    static void closeAll();

    /** Brings the modal components to the front; the lowest takes the keyboard focus. */
    static void bringAllToFront();
};

} // namespace cmn
