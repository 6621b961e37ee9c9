#pragma once

namespace cmn
{

/** Marks a component whose drags go on while a call-out or a full-client dialog is modal. */
class IDraggableComponent
{
public:
    virtual ~IDraggableComponent() = default;
};

} // namespace cmn
