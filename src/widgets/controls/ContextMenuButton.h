#pragma once

#include "widgets/controls/SvgDrawableButton.h"

namespace cmn
{

/** The small button from which its owner opens a context menu. */
class ContextMenuButton : public SvgDrawableButton
{
public:
    ContextMenuButton();

protected:
    void clicked() override;
    using SvgDrawableButton::clicked;
};

} // namespace cmn
