#pragma once

namespace cmn
{

/** Tells the application base of a crash, restarts the program if it asks for that, and ends with exit code 1. */
struct SysErrorHandler
{
    /** For the rest of the process's life. Not for the plug-in: a host's crashes are the host's business. */
    static void install();
};

} // namespace cmn
