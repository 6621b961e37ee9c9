#include "widgets/controls/ContextMenuButton.h"

#include "res/Icons.h"
#include "widgets/ComponentUtils.h"

namespace cmn
{

ContextMenuButton::ContextMenuButton() : SvgDrawableButton (res::iconContextMenu, 0.22f, ImageFitted, 0.75f, false)
{
    setWantsKeyboardFocus (false);
}

void ContextMenuButton::clicked()
{
    sendMouseExit (this);
    SvgDrawableButton::clicked();
}

} // namespace cmn
