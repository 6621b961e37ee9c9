#include "widgets/WidgetFixtures.h"

#include "support/TestServices.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/FullClientDialog.h"

// Linked once as the program and once as the plug-in.

namespace
{
using namespace cmn;
using namespace test;

struct PopUps : WidgetTest
{
    PopUps() { services.setMainComponent (&window); }

    TestServices services;
    const bool inPlugIn = AppServices::getProductName() == "Korvane Vorda Plugin";
};

TEST_F (PopUps, MenusStayInsideThePlugInsWindow)
{
    juce::PopupMenu menu;
    menu.addItem (1, "Copy");
    menu.showMenuAsync ({});

    EXPECT_EQ (waitForModal().getParentComponent(), inPlugIn ? &window : nullptr);
}

TEST_F (PopUps, ThePlugInShowsContentWithoutATargetInAFullClientDialog)
{
    const auto getsFullClient = [] (juce::Rectangle<int> target, bool fallBack)
    {
        CallOutDialog::launch ("Tuner", makeContent (200, 100), target, nullptr, fallBack);
        return waitForModal<ModalDialog>().getDialogKind() == DismissibleDialog::Kind::fullClient;
    };

    EXPECT_EQ (getsFullClient ({}, true), inPlugIn);
    EXPECT_FALSE (getsFullClient ({}, false));
    EXPECT_FALSE (getsFullClient ({ 200, 200, 20, 20 }, true));
    EXPECT_EQ (findAll<ModalDialog> (window).size(), 3u);
}
} // namespace
