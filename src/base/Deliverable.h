#pragma once

namespace cmn
{

/** What shared code needs to know about the program or plug-in that it runs in. */
struct Deliverable
{
    /** Also names the data folder, so the program and the plug-in keep their settings apart. */
    const char* productName;

    /** A plug-in's window belongs to its host, so menus and dialogs stay inside it. */
    bool isPlugIn;
};

/** Defined in standalone/ and in plugin/, and linked together with the resource store. */
extern const Deliverable linkedDeliverable;

} // namespace cmn
