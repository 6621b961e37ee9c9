#pragma once

#include "model/VyrEffectInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

class VyrImpulseManager;

/** Shows that a parameter is bound to a controller. */
class ControllerLed : public juce::Button
{
public:
    using Button::Button;

    /** Looks the assignment up again. */
    virtual void updateState() = 0;
};

/** What a parameter editor needs of the page that shows it. Message thread. */
class ParamEditorHost
{
public:
    virtual ~ParamEditorHost() = default;

    /** The parameter's context menu, at the mouse. */
    virtual void showParamMenu (std::shared_ptr<VyrParamInfo>) = 0;

    virtual std::unique_ptr<ControllerLed> createControllerLed (std::shared_ptr<VyrEffectInfo>, int paramPosition) = 0;

    /** The lamp of a host knob's binding, which only the plug-in shows. */
    virtual std::unique_ptr<ControllerLed> createAutomationLed (std::shared_ptr<VyrEffectInfo>, int /*paramPosition*/)
    {
        return nullptr;
    }

    /** Null while there is no device. */
    virtual const VyrImpulseManager* getImpulseLibrary() = 0;
};

} // namespace vyr
