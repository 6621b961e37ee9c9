#include "online/browser/ThreadsTableViewer.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

void ThreadsTableViewer::updatePageButtons()
{
    pageButtons.clear();
    // A reply may claim any count; no one pages through more than this many buttons.
    const auto pages = currentNode != nullptr ? std::clamp (currentNode->pages, 0, maxPageButtons) : 0;

    for (int i = 0; i < pages; ++i)
    {
        auto* button = pageButtons.add (std::make_unique<AppTextButton> (juce::String (i + 1)));
        button->setTooltip (TRANS ("Page") + " " + juce::String (i + 1));
        button->setWantsKeyboardFocus (false);
        button->setToggleState (i == currentNode->page - 1, juce::dontSendNotification);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    pagesLabel.setVisible (! pageButtons.isEmpty());
}

void ThreadsTableViewer::resized()
{
    const auto w = getWidth(), h = getHeight();
    auto area = getLocalBounds();
    const auto bar = std::min (textHeightUnits (2.0f), h);
    auto strip = area.removeFromBottom (bar);

    refreshButton.setBounds (strip.removeFromLeft (std::min (w, bar)));
    strip.removeFromLeft (std::min (strip.getWidth(), bar / 4));

    if (! pageButtons.isEmpty())
    {
        const auto& look = currentLookAndFeel();
        const auto labelWidth =
            (int) std::ceil (look.baseFont.getStringWidthFloat (pagesLabel.getText())) + charWidthUnits (1.0f);
        pagesLabel.setBounds (strip.removeFromLeft (std::min (strip.getWidth(), labelWidth)));
        pageBarArea = strip;
        firstVisiblePageButton = -1;
        layoutPageButtons (pageBarArea);
    }
    else
    {
        backButton.setVisible (false);
        forwardButton.setVisible (false);
    }

    const auto top = std::min (area.getHeight(), 1);
    table.setBounds (0, top, w, area.getHeight() - top - std::min (area.getHeight() - top, 1));
}

/** Places the page bar's buttons from left to right, each in a slot as wide as the room still left allows. */
struct ThreadsTableViewer::PageBarCursor
{
    int x, y, room, buttonWidth, buttonHeight, gapWidth;

    void place (juce::Component& button)
    {
        const auto used = std::min (room, buttonWidth);
        button.setBounds (x + (used - buttonWidth) / 2, y, buttonWidth, buttonHeight);
        button.setVisible (true);
        x += used;
        room -= used;
    }

    void gap()
    {
        const auto used = std::min (room, gapWidth);
        x += used;
        room -= used;
    }

    /** At the right end of the room, which then ends before the button. Leaves its visibility alone. */
    void placeAtEnd (juce::Component& button)
    {
        const auto used = std::min (room, buttonWidth);
        button.setBounds (x + room - used + (used - buttonWidth) / 2, y, buttonWidth, buttonHeight);
        room -= used;
    }

    int getStep() const noexcept { return buttonWidth + gapWidth; }
};

void ThreadsTableViewer::layoutPageButtons (juce::Rectangle<int> area)
{
    const auto n = pageButtons.size();

    if (n == 0)
    {
        unscrollPageBar();
        return;
    }

    const auto bh = textHeightUnits (1.5f), bw = charWidthUnits (3.0f), g = bh / 4;
    PageBarCursor cursor { area.getX(), area.getY() + (area.getHeight() - bh) / 2, area.getWidth(), bw, bh, g };

    if (cursor.room >= n * bw + (n - 1) * g)
        layoutAllPageButtons (cursor);
    else
        layoutScrolledPageButtons (cursor);
}

void ThreadsTableViewer::unscrollPageBar()
{
    firstVisiblePageButton = -1;
    backButton.setVisible (false);
    forwardButton.setVisible (false);
}

void ThreadsTableViewer::layoutAllPageButtons (PageBarCursor& cursor)
{
    unscrollPageBar();

    for (auto* button : pageButtons)
    {
        cursor.place (*button);
        cursor.gap();
    }
}

void ThreadsTableViewer::layoutScrolledPageButtons (PageBarCursor& cursor)
{
    const auto n = pageButtons.size();
    cursor.room = std::max (0, (cursor.room / cursor.getStep()) * cursor.getStep() - cursor.gapWidth);
    cursor.place (*pageButtons.getFirst());
    cursor.gap();

    // The last button stands at the right end of the room.
    cursor.placeAtEnd (*pageButtons.getLast());
    pageButtons.getLast()->setVisible (n > 1);

    const auto last = firstVisiblePageButton + choosePageWindow (cursor) - 1;
    placePageScrollButtons (cursor, last);

    for (int i = 1; i < n - 1; ++i)
    {
        auto& button = *pageButtons[i];

        if (i >= firstVisiblePageButton && i <= last && cursor.room > cursor.buttonWidth)
        {
            cursor.place (button);
            cursor.gap();
        }
        else
        {
            button.setVisible (false);
        }
    }
}

int ThreadsTableViewer::choosePageWindow (const PageBarCursor& cursor)
{
    const auto n = pageButtons.size();

    if (firstVisiblePageButton < 0)
        firstVisiblePageButton = findSelectedPageButton();

    const auto k = firstVisiblePageButton <= 1 ? 0 : cursor.getStep();
    const auto window = std::max (0, (cursor.room - k) / cursor.getStep());

    if (firstVisiblePageButton + window > n - 1)
        firstVisiblePageButton = std::max (n - window - 1, 0);

    return window;
}

int ThreadsTableViewer::findSelectedPageButton() const
{
    for (int i = 0; i < pageButtons.size(); ++i)
        if (pageButtons[i]->getToggleState())
            return i;

    return -1;
}

void ThreadsTableViewer::placePageScrollButtons (PageBarCursor& cursor, int lastVisiblePageButton)
{
    if (firstVisiblePageButton > 1)
    {
        cursor.place (backButton);
        cursor.gap();
    }
    else
    {
        backButton.setVisible (false);
    }

    if (lastVisiblePageButton < pageButtons.size() - 2)
    {
        cursor.room -= std::min (cursor.room, cursor.gapWidth);
        cursor.placeAtEnd (forwardButton);
        forwardButton.setVisible (true);
    }
    else
    {
        forwardButton.setVisible (false);
    }
}

void ThreadsTableViewer::scrollPageBar (int step)
{
    if (step < 0)
        firstVisiblePageButton = firstVisiblePageButton - 1 < 2 ? 0 : firstVisiblePageButton - 1;
    else
        firstVisiblePageButton = std::max (firstVisiblePageButton + 1, 2);

    layoutPageButtons (pageBarArea);
}

void ThreadsTableViewer::buttonClicked (juce::Button* button)
{
    sendMouseExit (button);
    const juce::Component::SafePointer<juce::Button> clicked (button);

    postTo (*this,
            [clicked] (ThreadsTableViewer& self)
            {
                if (clicked == nullptr)
                    return;

                if (clicked.getComponent() == &self.refreshButton)
                {
                    self.showPage (self.currentPage);
                    return;
                }

                if (const auto index = self.pageButtons.indexOf (dynamic_cast<AppTextButton*> (clicked.getComponent()));
                    index >= 0)
                    self.showPage (index + 1);
            });
}

} // namespace cmn
