#include "support/TestMain.h"

#include "support/TemporaryHome.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>
#include <juce_events/juce_events.h>

#include <optional>

namespace test
{

namespace
{
class Isolation : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo&) override { home.emplace(); }
    void OnTestEnd (const testing::TestInfo&) override { home.reset(); }

    std::optional<TemporaryHome> home;
};
} // namespace

int runTests (int argc, char** argv, Display display)
{
    testing::InitGoogleMock (&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append (new Isolation);

    // JUCE takes a missing DISPLAY for ":0.0", which may be the developer's desktop.
    setenv ("DISPLAY", "none", 1);

    if (display == Display::virtualServer && ! GTEST_FLAG_GET (list_tests))
        startVirtualDisplay();

    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}

} // namespace test
