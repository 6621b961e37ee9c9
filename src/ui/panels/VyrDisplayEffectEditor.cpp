#include "ui/panels/VyrDisplayEffectEditor.h"

#include "ui/params/VyrParamEditorEnum.h"
#include "ui/params/VyrParamEditorMemBlock.h"

namespace vyr
{

namespace
{
const juce::Colour displayColour { 0xBF90EE90 }, offVeil { 0x99000000 };
} // namespace

VyrDisplayEffectEditor::~VyrDisplayEffectEditor()
{
    if (displayControl != nullptr)
        displayControl->customPainter = nullptr;
}

void VyrDisplayEffectEditor::createParamControls()
{
    using enum panels::PlaceRole;
    const auto* shown = layout.find (display);

    for (const auto& param : effect->getParams())
    {
        if (shown != nullptr && param->getIndex() == shown->index && displayEditor == nullptr)
            createDisplay (param);
        else
            createOtherControl (param);
    }

    previousButton = addButton (layout.find (previous), juce::translate ("Previous"), [this] { step (-1); });
    nextButton = addButton (layout.find (next), juce::translate ("Next"), [this] { step (1); });

    if (auto* listButton = addButton (layout.find (list), juce::translate ("Choose from the list"), {}))
        listButton->onClick = [this, listButton] { showList (*listButton); };
}

void VyrDisplayEffectEditor::createDisplay (const std::shared_ptr<VyrParamInfo>& param)
{
    if (param->getKind() == ParamKind::data)
    {
        displayEditor = createMemBlockEditor (param);
        displayControl = &dynamic_cast<VyrParamEditorMemBlock&> (*displayEditor).getControl();
    }
    else
    {
        displayEditor = createEnumEditor (param);
        displayControl = &dynamic_cast<VyrParamEditorEnum&> (*displayEditor).getControl();
    }

    displayControl->customPainter = [this] (juce::Graphics& g, bool, bool, bool)
    {
        paintDisplay (g, displayControl->getLocalBounds());

        if (! isEffectOn())
            g.fillAll (offVeil);
    };

    listenTo (*displayEditor);
}

void VyrDisplayEffectEditor::refreshParts()
{
    if (previousButton != nullptr && nextButton != nullptr)
    {
        previousButton->setEnabled (canStep (-1));
        nextButton->setEnabled (canStep (1));
    }

    texts = readTexts();

    if (displayControl != nullptr)
        displayControl->repaint();

    repaint();
}

//==============================================================================
bool VyrDisplayEffectEditor::canStep (int distance) const
{
    if (auto* impulse = dynamic_cast<VyrParamEditorMemBlock*> (displayEditor.get()))
        return distance < 0 ? impulse->getControl().canSelectPreviousImpulse()
                            : impulse->getControl().canSelectNextImpulse();

    if (displayControl == nullptr)
        return false;

    const auto selected = displayControl->getSelectedItemIndex();
    return distance < 0 ? selected > 0 : selected < displayControl->getNumItems() - 1;
}

void VyrDisplayEffectEditor::step (int distance)
{
    if (auto* impulse = dynamic_cast<VyrParamEditorMemBlock*> (displayEditor.get()))
    {
        if (distance < 0)
            impulse->getControl().selectPreviousImpulse();
        else
            impulse->getControl().selectNextImpulse();
    }
    else if (auto* list = dynamic_cast<VyrParamEditorEnum*> (displayEditor.get()))
    {
        if (distance < 0)
            list->selectPrevious();
        else
            list->selectNext();
    }

    refreshParts();
}

void VyrDisplayEffectEditor::showList (juce::Component& button)
{
    if (auto* impulse = dynamic_cast<VyrParamEditorMemBlock*> (displayEditor.get()))
        impulse->getControl().showImpulseMenuFor (button);
    else if (auto* list = dynamic_cast<VyrParamEditorEnum*> (displayEditor.get()))
        list->showItemsMenu (button);
}

//==============================================================================
void VyrDisplayEffectEditor::resized()
{
    VyrEffectEditor::resized();
    updateFonts (displayEditor != nullptr ? displayEditor->getHeight() : 0);
}

void VyrDisplayEffectEditor::drawDivider (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (displayColour);
    g.fillRect (area);
}

void VyrDisplayEffectEditor::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                       const juce::Font& font, juce::Justification justification)
{
    constexpr int maximumLines = 2;

    g.setColour (displayColour);
    g.setFont (font);
    g.drawFittedText (text, area.withWidth (std::max (area.getWidth(), 0)).withHeight (std::max (area.getHeight(), 0)),
                      justification, maximumLines, 0.0f);
}

} // namespace vyr
