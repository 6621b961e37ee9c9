#pragma once

#include "tools/tuner/VyrTunerPopup.h"
#include "widgets/dialogs/ModalDialog.h"

namespace test
{

/** How many tuner call-outs are up now, counted among the modal components. Message thread. */
inline int countTunersOnScreen()
{
    int count = 0;

    for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
        if (auto* dialog = dynamic_cast<cmn::ModalDialog*> (juce::Component::getCurrentlyModalComponent (i)))
            count += dynamic_cast<vyr::VyrTunerPopup*> (&dialog->getContent()) != nullptr ? 1 : 0;

    return count;
}

} // namespace test
