#pragma once

namespace cmn
{

/** Implemented by a panel that slides its pages in and out. Toolbars inside it hold back "More..." meanwhile. */
class ToolbarDock
{
public:
    virtual ~ToolbarDock() = default;

    virtual bool arePagesInTransition() const = 0;
};

} // namespace cmn
