#include "ui/editor/VyrRightSideBar.h"

#include "ui/editor/VyrEffectsListEditor.h"
#include "ui/editor/VyrImpulsesListEditor.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrRightSideBar::VyrRightSideBar (VyrSideEditorHost& host)
    : BaseDockingPanel (&host.getViewComponent()),
      view (host),
      effectsList (std::make_shared<VyrEffectsListEditor> (host)),
      impulsesList (std::make_shared<VyrImpulsesListEditor> (host))
{
}

VyrRightSideBar::~VyrRightSideBar()
{
    impulsesList.reset();
    effectsList.reset();
}

int VyrRightSideBar::getPanelWidth()
{
    constexpr float letters = 18.67f;
    return cmn::charWidthUnits (letters);
}

void VyrRightSideBar::createPages()
{
    for (VyrBaseEditor* page :
         { static_cast<VyrBaseEditor*> (effectsList.get()), static_cast<VyrBaseEditor*> (impulsesList.get()) })
    {
        page->buildControls();
        addPage (page->getTitle(), page, false);
    }
}

const juce::String VyrRightSideBar::getPanelName()
{
    return "right.sidebar";
}

} // namespace vyr
