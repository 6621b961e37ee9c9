#pragma once

#include <memory>

namespace cmn
{

class ChainItemComp;
using ChainItemPtr = std::shared_ptr<ChainItemComp>;

/** The source component of a drag that carries a chain item.

    A source that is not the item itself brackets the drag with ChainItemComp::setBeingDragged().
*/
class IChainDragInterface
{
public:
    virtual ~IChainDragInterface() = default;

    virtual ChainItemPtr getDraggedItem() = 0;

    /** A chain is about to take the item for good, so whatever offered it needs another. */
    virtual void returnToPalette (const ChainItemPtr&) = 0;
};

/** A component that offers items to be dragged into a chain. */
class IChainItemsPalette
{
public:
    virtual ~IChainItemsPalette() = default;

    /** Lets go of the item, and shows a new one of its type in its place. */
    virtual void replaceItem (const ChainItemPtr&) = 0;
};

} // namespace cmn
