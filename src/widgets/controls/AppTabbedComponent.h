#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Tabbed pages whose current tab is marked by a bar in the accent colour. */
class AppTabbedComponent : public juce::TabbedComponent
{
public:
    /** The thickness is in pixels; 0 or less gives plain tabs. */
    AppTabbedComponent (juce::TabbedButtonBar::Orientation, int accentThickness);

protected:
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    const int thickness;
};

} // namespace cmn
