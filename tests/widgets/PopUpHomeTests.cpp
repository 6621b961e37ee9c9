#include "widgets/WidgetFixtures.h"

#include "support/TestServices.h"
#include "widgets/controls/PanSlider.h"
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

TEST_F (PopUps, ACallOutThatIsAWindowKeepsAboveTheHostAndItsSubMenusOutOfTheEditor)
{
    const auto callOut = CallOutDialog::launch ("Title", makeContent (900, 100), { 200, 200, 20, 20 });
    EXPECT_EQ (callOut->isAlwaysOnTop(), inPlugIn);

    juce::PopupMenu menu, subMenu;
    subMenu.addItem (1, "Copy");
    menu.addSubMenu ("Edit", subMenu);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&callOut->getContent()));

    auto& opened = waitForModal();
    opened.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    opened.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 3);
    EXPECT_TRUE (juce::Component::getCurrentlyModalComponent()->isOnDesktop());
}

TEST_F (PopUps, AKnobsValueBubbleIsNoWindowOfItsOwn)
{
    auto& knob = window.make<PanSlider> ({ 100, 100, 40, 40 });
    moveMouse ({ knob, { 15, 15 } });
    moveMouse (knob);

    ASSERT_NE (knob.getCurrentPopupDisplay(), nullptr);
    EXPECT_EQ (knob.getCurrentPopupDisplay()->getParentComponent(), &window);
}

TEST_F (PopUps, ThePlugInShowsContentWithoutATargetInAFullClientDialog)
{
    const auto getsFullClient = [] (juce::Rectangle<int> target, bool fallBack)
    {
        const auto dialog = CallOutDialog::launch ("Tuner", makeContent (200, 100), target, nullptr, fallBack);
        EXPECT_EQ (dialog.getComponent(), &waitForModal<ModalDialog>());
        return dialog->getDialogKind() == DismissibleDialog::Kind::fullClient;
    };

    EXPECT_EQ (getsFullClient ({}, true), inPlugIn);
    EXPECT_FALSE (getsFullClient ({}, false));
    EXPECT_FALSE (getsFullClient ({ 200, 200, 20, 20 }, true));
    EXPECT_EQ (findAll<ModalDialog> (window).size(), 3u);
}
} // namespace
