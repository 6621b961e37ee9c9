#include "app/LobbyViewBase.h"

#include "app/AppBase.h"
#include "app/ClientWndBase.h"
#include "app/LobbyPageBase.h"
#include "widgets/controls/LobbyBackButton.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

class LobbyViewBase::SheetListBox final : public AppListBox
{
public:
    SheetListBox()
    {
        setRowHeight (juce::jmax (1, juce::roundToInt (2.8f * (float) currentLookAndFeel().textHeight)));
        // The view paints the list's side.
        setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        setOpaque (false);
    }
};

/** Floating windows stay out of the way while the settings are shown. */
class LobbyViewBase::FloatingWindowsHidden final
{
public:
    FloatingWindowsHidden() { FloatingWindow::closeAll(); }
    ~FloatingWindowsHidden() { FloatingWindow::bringAllToFront(); }
};

namespace
{
class ExitPage final : public LobbyPageBase
{
public:
    explicit ExitPage (LobbyViewBase& view) : LobbyPageBase (TRANS ("Quit"), LobbyViewBase::quitPageId, view) {}
};

int pageIdOf (const juce::Component* page)
{
    auto* lobbyPage = dynamic_cast<const LobbyPageBase*> (page);
    return lobbyPage != nullptr ? lobbyPage->getPageId() : std::numeric_limits<int>::min();
}
} // namespace

LobbyViewBase::LobbyViewBase() : sheetList (std::make_unique<SheetListBox>())
{
    setOpaque (true);
    attachTo (*sheetList);
    addAndMakeVisible (*sheetList);
}

LobbyViewBase::~LobbyViewBase()
{
    if (auto* app = AppBase::peekInstance())
        app->saveAudioDeviceState();

    floatingWindowsHidden = nullptr;
    backButton = nullptr;

    if (currentPage != nullptr)
        removeChildComponent (currentPage);

    currentPage = nullptr;
    pages.clear();
    sheetList = nullptr;
}

void LobbyViewBase::showPage (int pageId, int itemId, ClientWndBase& client)
{
    // A second call keeps the windows hidden: they come back only with the view.
    if (floatingWindowsHidden == nullptr)
        floatingWindowsHidden = std::make_unique<FloatingWindowsHidden>();

    backButton = std::make_unique<LobbyBackButton> (getBackButtonColour());
    backButton->setTooltip (TRANS ("Back"));
    backButton->addListener (this);
    addAndMakeVisible (*backButton);

    createPages (pageId, &client);
    sheetList->updateContent();
    selectPage (pageId, itemId);
}

void LobbyViewBase::selectPage (int pageId, int /*itemId*/)
{
    auto row = 0;

    for (int i = 0; i < pages.size(); ++i)
        if (pageIdOf (pages[i]) == pageId)
        {
            row = i;
            break;
        }

    sheetList->selectRow (row);
}

void LobbyViewBase::addExitPage()
{
    pages.add (new ExitPage (*this));
}

//==============================================================================
void LobbyViewBase::selectedRowsChanged (int row)
{
    auto* page = pages[row];

    if (page == nullptr)
        return;

    if (pageIdOf (page) == quitPageId)
    {
        juce::MessageManager::callAsync (
            [safe = juce::WeakReference<LobbyViewBase> (this)]
            {
                if (safe == nullptr)
                    return;

                auto* view = safe.get();
                view->leaveLobby();

                if (safe != nullptr)
                    if (auto* client = view->findParentComponentOfClass<ClientWndBase>())
                        client->quitAfterLobby();
            });
        return;
    }

    if (const auto id = pageIdOf (page); id == action1PageId || id == action2PageId)
    {
        if (auto* client = findParentComponentOfClass<ClientWndBase>(); client != nullptr && id == action1PageId)
            client->onLobbyPageAction1();
        else if (client != nullptr)
            client->onLobbyPageAction2();

        return;
    }

    showPageAt (row);
}

void LobbyViewBase::showPageAt (int row)
{
    auto* page = pages[row];

    if (page == currentPage)
        return;

    if (currentPage != nullptr)
    {
        currentPage->setVisible (false);
        removeChildComponent (currentPage);
    }

    currentPage = page;
    addAndMakeVisible (*currentPage);
    resized();
    repaint();
}

int LobbyViewBase::getNumRows()
{
    return pages.size();
}

juce::MouseCursor LobbyViewBase::getMouseCursorForRow (int)
{
    return juce::MouseCursor::PointingHandCursor;
}

void LobbyViewBase::buttonClicked (juce::Button* button)
{
    if (button == backButton.get())
        leaveLobby();
}

bool LobbyViewBase::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if ((code == juce::KeyPress::escapeKey || code == juce::KeyPress::backspaceKey)
        && dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) == nullptr)
        leaveLobby();

    return false;
}

//==============================================================================
void LobbyViewBase::lookAndFeelChanged()
{
    // Pages that are not shown are not children, so they would keep the old look.
    std::function<void (juce::Component&)> tell = [&tell] (juce::Component& component)
    {
        juce::Component::SafePointer<juce::Component> safe (&component);
        component.repaint();
        component.lookAndFeelChanged();

        if (safe == nullptr)
            return;

        component.colourChanged();

        for (int i = component.getNumChildComponents(); --i >= 0;)
            if (auto* child = component.getChildComponent (i))
                tell (*child);
    };

    for (auto* page : pages)
        if (page != currentPage)
            tell (*page);

    repaint();
}

juce::Font LobbyViewBase::getListFont() const
{
    const auto& base = currentLookAndFeel().baseFont;
    return base.withHeight (base.getHeight() * 1.25f);
}

void LobbyViewBase::resized()
{
    const auto w = getWidth(), h = getHeight(), q = headerSize;
    const auto textHeight = (float) currentLookAndFeel().textHeight;

    if (! pages.isEmpty())
    {
        const auto font = getListFont();
        auto widest = 0.0f;

        for (auto* page : pages)
            widest = juce::jmax (widest, font.getStringWidthFloat (page->getName()) + 2.0f * textHeight);

        if (widest > 0.0f)
            sheetListWidth =
                juce::jmax (q, juce::roundToInt (widest + 2.0f * (float) getLookAndFeel().getDefaultScrollbarWidth()));
    }

    const auto listPart = juce::jmin (w, sheetListWidth);
    const auto rest = w - listPart;
    const auto top = juce::jmin (h, q / 4);

    if (backButton != nullptr)
        backButton->setBounds (q / 2, top, q, q);

    const auto listTop = juce::jmin (h - top, 5 * q / 4);
    sheetList->setBounds (0, top + listTop, sheetListWidth, h - top - listTop);

    if (currentPage != nullptr)
    {
        const auto y = juce::jmin (h, 6 * q / 4);
        const auto gap = juce::jmin (rest, charWidthUnits (0.75f));
        currentPage->setBounds (listPart + gap, y, rest - gap, h - y);
    }
}

void LobbyViewBase::paintSheetListBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (currentLookAndFeel().controlBackgroundColour);
    g.fillRect (area);
}

void LobbyViewBase::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight(), q = headerSize;
    const auto listPart = juce::jmin (w, sheetListWidth);
    const auto rest = w - listPart;

    paintSheetListBackground (g, { 0, 0, listPart, h });
    g.setColour (findColour (juce::ListBox::backgroundColourId));
    g.fillRect (listPart, 0, rest, h);

    if (currentPage != nullptr)
        paintPageTitle (g, { listPart, 0, rest, juce::jmin (h, 6 * q / 4) });
}

void LobbyViewBase::paintPageTitle (juce::Graphics& g, juce::Rectangle<int> header) const
{
    const auto& look = currentLookAndFeel();
    g.setFont (look.boldFont.withHeight (0.4f * (float) header.getHeight()));
    g.setColour (look.textColour.withAlpha ((juce::uint8) 0xbf));
    g.drawText (currentPage->getName(), header.withTrimmedLeft (juce::jmin (header.getWidth(), headerSize / 4)),
                juce::Justification::centredLeft, true);
}

void LobbyViewBase::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected, bool mouseOver)
{
    const auto& look = currentLookAndFeel();
    const auto e = juce::roundToInt (0.6f * (float) look.textHeight);

    if (mouseOver)
        g.fillAll (look.highlightedBackgroundColour);

    if (selected)
    {
        g.setColour (look.accentColour.withAlpha ((juce::uint8) 0xbf));
        g.fillRect (0, 0, e, height);
    }

    if (auto* page = pages[row])
    {
        g.setFont (getListFont());
        g.setColour (look.textColour);
        g.drawText (page->getName(), 2 * e, 0, juce::jmax (0, width - 4 * e), juce::jmax (0, height),
                    juce::Justification::centredLeft, true);
    }
}

} // namespace cmn
