#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Implemented by the widget kit's modal components, so that any code can close them. Message thread. */
class DismissibleDialog
{
public:
    enum class Kind
    {
        callOut,
        fullClient
    };

    virtual ~DismissibleDialog() = default;

    virtual Kind getDialogKind() const = 0;

    /** Posts the end of the modal state, with the result 0. */
    virtual void dismissAsync() = 0;
};

/** Closes the nearest dialog window around a component, else the nearest call-out, else the nearest full-client dialog.

    Only a dialog window passes on the result. The component may be null.
*/
void closeModalDialogs (juce::Component* component, int result);

/** Makes the modal components follow the program into the background and back. */
struct FloatingWindow
{
    /** Dismisses every call-out. */
    static void closeAll();

    static void bringAllToFront();
};

} // namespace cmn
