#pragma once

#include "ui/panels/VyrEffectEditor.h"

namespace vyr
{

/** The graphic panel of the effect's type, or empty for a type that the page edits in its grid alone. The page then
    calls createControls(). Message thread.
*/
std::shared_ptr<VyrEffectEditor> createEffectEditor (EffectPanelHost&, std::shared_ptr<VyrEffectInfo>);

/** The types that have a panel, in the order of the contact sheet. */
std::vector<EffectTypeId> getTypesWithPanels();

} // namespace vyr
