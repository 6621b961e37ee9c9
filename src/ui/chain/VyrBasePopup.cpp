#include "ui/chain/VyrBasePopup.h"

#include "app/AppBase.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrBasePopup::VyrBasePopup (VyrDevice* popupDevice) : device (popupDevice)
{
    if (auto* app = dynamic_cast<cmn::AppBase*> (cmn::AppServices::peekInstance()))
        closeKeys = app->getCommandManager().getKeyMappings()->getKeyPressesAssignedToCommand (commands::showTuner);

    setOpaque (true);
}

void VyrBasePopup::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

bool VyrBasePopup::keyPressed (const juce::KeyPress& key)
{
    if (! closeKeys.contains (key))
        return false;

    cmn::postTo (*this, [] (VyrBasePopup& popup) { cmn::closeModalDialogs (&popup, 0); });
    return true;
}

} // namespace vyr
