#include "plugin/PluginApplication.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{

TEST (PluginApplication, TakesItsMessageBoxesAlongWhenItGoes)
{
    auto application = std::make_unique<vyr::PluginApplication>();
    cmn::AppServices::showMessageAsync (
        "Sure?", [] (int) {}, "Yes");
    cmn::AppServices::showErrorMessageAsync ("Wrong");
    test::deliverPostedMessages();
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 2);

    const juce::Component::SafePointer<juce::Component> boxes[] { juce::Component::getCurrentlyModalComponent (0),
                                                                  juce::Component::getCurrentlyModalComponent (1) };
    application.reset();

    for (const auto& box : boxes)
        EXPECT_EQ (box.getComponent(), nullptr);
}

} // namespace
