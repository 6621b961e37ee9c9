#pragma once

#include "base/ResourceStore.h"

namespace cmn
{

/** Names a resource in code that both deliverables share, although their stores are numbered differently.

    The constants in the generated "res/" headers have this type. It fits in constexpr tables, and converts to the id
    that the resource has in the linked store. A default-constructed one converts to the invalid id 0.
*/
struct ResourceId
{
    int manifestId = 0;

    operator int() const noexcept { return linkedResourceStore.ids[(std::size_t) manifestId]; }
};

/** A family of resources with consecutive ids. */
struct ResourceRange
{
    int firstManifestId = 0;
    int size = 0;

    /** The invalid id for an index outside the family. */
    constexpr ResourceId operator[] (int index) const noexcept
    {
        return { index >= 0 && index < size ? firstManifestId + index : 0 };
    }
};

} // namespace cmn
