#include "ui/editor/VyrPresetEffectsEditor.h"

#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrBottomSideBar.h"
#include "ui/mainwindow/VyrPopupMenus.h"
#include "widgets/look/BaseLookAndFeel.h"

// Where the page puts its chain, its meters and its parameters, and how the parameters panel docks.

namespace vyr
{

namespace
{
/** The chain takes this share of an undocked page, and the parameters the rest. */
constexpr double chainShareDivisor = 2.5;

int undockedChainHeight (int pageHeight)
{
    return juce::roundToInt (pageHeight / chainShareDivisor);
}
} // namespace

//==============================================================================
int VyrPresetEffectsEditor::getDockThickness() const
{
    return bottomSideBar != nullptr && bottomSideBar->isVisible() ? cmn::BaseDockingPanel::getCollapsedThickness() : 0;
}

int VyrPresetEffectsEditor::getDockDefaultThickness()
{
    return VyrBottomSideBar::getPanelHeight();
}

int VyrPresetEffectsEditor::getChainHeight() const
{
    const auto belowChain = std::max (0, getHeight() - getDockThickness());
    return paramsDocked ? belowChain : std::min (undockedChainHeight (getHeight()), belowChain);
}

juce::Rectangle<int> VyrPresetEffectsEditor::getContentArea() const
{
    return { 0, 0, getWidth(), getChainHeight() };
}

juce::Rectangle<int> VyrPresetEffectsEditor::getParamsArea() const
{
    const auto chainHeight = getChainHeight();
    return { 0, chainHeight, getWidth(), std::max (0, getHeight() - getDockThickness() - chainHeight) };
}

void VyrPresetEffectsEditor::setParamsDocked (bool docked)
{
    paramsDocked = docked;

    if (bottomSideBar != nullptr)
    {
        if (docked)
        {
            removeChildComponent (paramsPanel.get());
            bottomSideBar->setContent (paramsPanel.get());
            bottomSideBar->setVisible (true);
            bottomSideBar->toFront (false);
        }
        else
        {
            bottomSideBar->setContent (nullptr);
            bottomSideBar->setVisible (false);
            addAndMakeVisible (*paramsPanel);
        }

        updateDockTab();
    }

    listeners.call ([docked] (Listener& l) { l.paramsDockChanged (docked); });
    resized();
    repaint();
}

bool VyrPresetEffectsEditor::requestDockingFor (int height)
{
    // The panel needs the open bar's height below an undocked chain; a page too short for it docks the panel.
    const auto tooShort = height - undockedChainHeight (height) < getDockDefaultThickness();

    if (bottomSideBar == nullptr || tooShort == paramsDocked)
        return false;

    juce::MessageManager::callAsync (
        [page = juce::Component::SafePointer (this), tooShort]
        {
            if (page != nullptr && page->paramsDocked != tooShort)
                page->setParamsDocked (tooShort);
        });
    return true;
}

void VyrPresetEffectsEditor::updateDockTab()
{
    if (bottomSideBar == nullptr)
        return;

    const auto wasVisible = bottomSideBar->isVisible();
    bottomSideBar->setVisible (paramsDocked);

    const auto& effect = selectedEffect;
    bottomSideBar->getPages().setTabName (0, effect != nullptr && effect->isVisible()
                                                 ? effect->getName() + " parameters"
                                                 : juce::String ("No parameters"));

    if (wasVisible != paramsDocked)
    {
        resized();
        repaint();
    }
}

//==============================================================================
void VyrPresetEffectsEditor::resized()
{
    if (bottomSideBar != nullptr && ! paramsDocked)
        bottomSideBar->setVisible (false);

    if (requestDockingFor (getHeight()))
        return;

    const juce::ScopedValueSetter laying (building, true);
    const juce::ScopedValueSetter quiet (updating, true);
    const auto g = presetpage::getGap();
    const auto chainHeight = getChainHeight();
    const auto width = getWidth(), height = getHeight();

    auto frame = getContentArea().withX (2 * g).withWidth (std::max (0, width - 4 * g));
    frame.removeFromTop (std::min (g, frame.getHeight()));
    frame.removeFromBottom (std::min (2 * g, frame.getHeight()));
    frame.removeFromTop (std::min (g, frame.getHeight()));
    layoutChain (frame);

    if (paramsDocked && bottomSideBar != nullptr)
    {
        // While the bar slides it keeps the height that it has reached.
        auto area = getLocalBounds();
        const auto open = bottomSideBar->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness()
                                                       : bottomSideBar->getThickness();
        bottomSideBar->layoutInArea (area, followingBar ? bottomSideBar->getHeight() : open);
        return;
    }

    juce::Rectangle<int> params (2 * g, 2 * g + chainHeight, std::max (0, width - 4 * g),
                                 std::max (0, height - getDockThickness() - chainHeight - 4 * g));

    if (readOnly)
        params.setWidth (std::max (0, width - 2 * g));

    paramsPanel->setBounds (params);
}

void VyrPresetEffectsEditor::layoutChain (juce::Rectangle<int> frame)
{
    if (chainEditor == nullptr)
        return;

    const auto g = presetpage::getGap();
    const auto t = juce::roundToInt (1.8 * cmn::currentLookAndFeel().textHeight);
    const auto m = 3 * t / 2;
    const auto inset = std::min (m + 8, frame.getWidth() / 2);

    {
        const cmn::ChainEditor::ViewPosition position (*chainEditor, false);
        chainEditor->setBounds (frame.reduced (inset, 0).expanded (0, g + 1));
        chainEditor->updateZoomToFit();
        position.restoreViewPosition();
    }

    const auto gap = chainEditor->getX() - frame.getX();
    const auto s = std::min ({ 2 * frame.getHeight() / 3, gap, frame.getRight() - chainEditor->getRight() });
    const auto cellWidth = std::min (chainEditor->getWidth() / 3, m);
    const juce::Rectangle<int> left (chainEditor->getX() - 4 - s, frame.getY(), s, frame.getHeight());
    const juce::Rectangle<int> right (chainEditor->getRight() + 4, frame.getY(), s, frame.getHeight());
    layoutMeterColumn (left, inputRouteButton.get(), inputMeter.get(), cellWidth, m, t);
    layoutMeterColumn (right, dspMeter.get(), outputMeter.get(), cellWidth, m, t);

    if (audioInterfaceWarning != nullptr)
        audioInterfaceWarning->setTopLeftPosition (left.getRight(), left.getY() - 6);
}

void VyrPresetEffectsEditor::layoutMeterColumn (juce::Rectangle<int> column, juce::Component* top,
                                                juce::Component* meter, int cellWidth, int buttonWidth, int rowHeight)
{
    if (column.isEmpty())
        return;

    auto cell = column.withSizeKeepingCentre (cellWidth, column.getHeight());
    const auto band = cell.removeFromTop (std::min (rowHeight, cell.getHeight()));

    if (top != nullptr)
        top->setBounds (band.withSizeKeepingCentre (buttonWidth, rowHeight));

    cell.removeFromTop (std::min (rowHeight / 6, cell.getHeight()));

    if (meter != nullptr)
        meter->setBounds (cell);
}

void VyrPresetEffectsEditor::childBoundsChanged (juce::Component* child)
{
    // The bar changes its own height as it opens and closes over the chain.
    if (child == nullptr || child != bottomSideBar.get() || building || updating)
        return;

    const juce::ScopedValueSetter following (followingBar, true);
    resized();
    repaint();
}

void VyrPresetEffectsEditor::lookAndFeelChanged()
{
    const auto background = cmn::currentLookAndFeel().windowBackgroundColour;

    for (auto* meter : { inputMeter.get(), outputMeter.get() })
        if (meter != nullptr)
            meter->setBackgroundColour (background);

    resized();
}

void VyrPresetEffectsEditor::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    presetpage::paintPanel (g, getContentArea().reduced (presetpage::getGap()));
}

void VyrPresetEffectsEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return VyrPopupMenus::showPresetMenu (nullptr, true, ! deviceManager.isEditSlotCurrent());

    if (bottomSideBar != nullptr && bottomSideBar->isVisible() && ! bottomSideBar->isCollapsed())
        bottomSideBar->setState (cmn::BaseDockingPanel::stateCollapsed, true, true);
}

} // namespace vyr
