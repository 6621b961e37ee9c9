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

void ThreadsTableViewer::layoutPageButtons (juce::Rectangle<int> area)
{
    const auto n = pageButtons.size();

    if (n == 0)
    {
        firstVisiblePageButton = -1;
        backButton.setVisible (false);
        forwardButton.setVisible (false);
        return;
    }

    const auto bh = textHeightUnits (1.5f), bw = charWidthUnits (3.0f), g = bh / 4;
    const auto y = area.getY() + (area.getHeight() - bh) / 2;
    auto x = area.getX();
    auto room = area.getWidth();

    const auto place = [&] (juce::Component& button)
    {
        const auto used = std::min (room, bw);
        button.setBounds (x + (used - bw) / 2, y, bw, bh);
        button.setVisible (true);
        x += used;
        room -= used;
    };
    const auto gap = [&]
    {
        const auto used = std::min (room, g);
        x += used;
        room -= used;
    };

    if (room >= n * bw + (n - 1) * g)
    {
        firstVisiblePageButton = -1;
        backButton.setVisible (false);
        forwardButton.setVisible (false);

        for (auto* button : pageButtons)
        {
            place (*button);
            gap();
        }

        return;
    }

    room = std::max (0, (room / (bw + g)) * (bw + g) - g);
    place (*pageButtons.getFirst());
    gap();

    // The last button stands at the right end of the room.
    {
        const auto used = std::min (room, bw);
        pageButtons.getLast()->setBounds (x + room - used + (used - bw) / 2, y, bw, bh);
        pageButtons.getLast()->setVisible (n > 1);
        room -= used;
    }

    if (firstVisiblePageButton < 0)
        for (int i = 0; i < n; ++i)
            if (pageButtons[i]->getToggleState())
            {
                firstVisiblePageButton = i;
                break;
            }

    const auto k = firstVisiblePageButton <= 1 ? 0 : bw + g;
    const auto window = std::max (0, (room - k) / (bw + g));

    if (firstVisiblePageButton + window > n - 1)
        firstVisiblePageButton = std::max (n - window - 1, 0);

    if (firstVisiblePageButton > 1)
    {
        place (backButton);
        gap();
    }
    else
    {
        backButton.setVisible (false);
    }

    const auto last = firstVisiblePageButton + window - 1;

    if (last < n - 2)
    {
        room -= std::min (room, g);
        const auto used = std::min (room, bw);
        forwardButton.setBounds (x + room - used + (used - bw) / 2, y, bw, bh);
        forwardButton.setVisible (true);
        room -= used;
    }
    else
    {
        forwardButton.setVisible (false);
    }

    for (int i = 1; i < n - 1; ++i)
    {
        auto& button = *pageButtons[i];

        if (i >= firstVisiblePageButton && i <= last && room > bw)
        {
            place (button);
            gap();
        }
        else
        {
            button.setVisible (false);
        }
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
