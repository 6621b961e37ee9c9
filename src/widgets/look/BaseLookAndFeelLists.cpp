#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

#include "res/Icons.h"

namespace cmn
{

namespace
{
constexpr int cellPadding = 4;
constexpr float secondaryTextAlpha = 0.6f;
} // namespace

void BaseLookAndFeel::fillItemBackground (juce::Graphics& g, juce::Rectangle<int> area, bool selected,
                                          bool highlighted) const
{
    if (! selected && ! highlighted)
        return;

    g.setColour (getFaceColour (highlighted, selected));
    g.fillRect (area);
}

int BaseLookAndFeel::getDefaultScrollbarWidth()
{
    return juce::roundToInt ((float) textHeight * 0.9f + 0.5f);
}

void BaseLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                     bool vertical, int thumbStart, int thumbSize, bool mouseOver, bool mouseDown)
{
    if (thumbSize <= 0)
        return;

    const auto inset = (float) (vertical ? width : height) * 0.25f;
    const auto thumb = (vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                                 : juce::Rectangle<int> (thumbStart, y, thumbSize, height))
                           .toFloat()
                           .reduced (inset);

    g.setColour (getFaceColour (mouseOver, mouseDown));
    g.fillRoundedRectangle (thumb, inset);
    g.setColour (thumbColour);
    g.drawRoundedRectangle (thumb, inset, 1.0f);
}

int BaseLookAndFeel::getTreeViewIndentSize (juce::TreeView&)
{
    constexpr int indent = 20;
    return indent;
}

void BaseLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                                bool isOpen, bool)
{
    const auto size = std::min (area.getWidth(), area.getHeight()) - 2.0f;
    const auto box = area.withSizeKeepingCentre (size, size);

    juce::Path chevron;
    chevron.startNewSubPath (isOpen ? box.getRelativePoint (0.0f, 0.25f) : box.getRelativePoint (0.5f, 0.0f));
    chevron.lineTo (isOpen ? box.getRelativePoint (0.5f, 0.75f) : box.getRelativePoint (1.0f, 0.5f));
    chevron.lineTo (isOpen ? box.getRelativePoint (1.0f, 0.25f) : box.getRelativePoint (0.5f, 1.0f));

    g.setColour (textColour.withAlpha (secondaryTextAlpha));
    g.strokePath (chevron, juce::PathStrokeType (1.0f));
}

void BaseLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.fillAll (windowBackgroundColour);
    g.setColour (outlineColour);
    g.fillRect (header.getLocalBounds().removeFromBottom (1));

    for (int i = 0; i < header.getNumColumns (true); ++i)
        g.fillRect (header.getColumnPosition (i).removeFromRight (1));
}

void BaseLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& name,
                                             int, int width, int height, bool mouseOver, bool mouseDown,
                                             int columnFlags)
{
    const auto forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const auto backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;
    auto textArea = juce::Rectangle<int> (width, height).reduced (cellPadding, 0);

    if (forwards || backwards)
    {
        fillItemBackground (g, { width, height }, mouseDown, mouseOver);
        drawSortArrow (g, textArea.removeFromRight (height / 2).reduced (2).toFloat(), forwards);
    }

    g.setColour (textColour);
    g.setFont (baseFont);
    g.drawFittedText (name, textArea, juce::Justification::centredLeft, 1);
}

void BaseLookAndFeel::drawSortArrow (juce::Graphics& g, juce::Rectangle<float> area, bool sortedForwards) const
{
    juce::Path arrow;
    arrow.addTriangle (0.0f, 0.0f, 0.5f, sortedForwards ? -0.8f : 0.8f, 1.0f, 0.0f);

    g.setColour (textColour.withAlpha (0.5f));
    g.fillPath (arrow, arrow.getTransformToScaleToFit (area, true));
}

const juce::Drawable* BaseLookAndFeel::getDefaultFolderImage()
{
    if (folderImage == nullptr)
        folderImage = createRecolouredSvgIcon (res::iconFolder, accentColour);

    return folderImage.get();
}

const juce::Drawable* BaseLookAndFeel::getDefaultDocumentFileImage()
{
    if (documentImage == nullptr)
        documentImage = createRecolouredSvgIcon (res::iconDocument, textColour);

    return documentImage.get();
}

juce::Button* BaseLookAndFeel::createFileBrowserGoUpButton()
{
    auto* button = new SvgDrawableButton (res::iconArrowUp, 100);
    button->setName ("up");
    button->setToggleStyle (true);
    return button;
}

void BaseLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                          const juce::String& fileName, juce::Image* icon, const juce::String& size,
                                          const juce::String& time, bool isDirectory, bool selected, int,
                                          juce::DirectoryContentsDisplayComponent&)
{
    constexpr int iconColumnWidth = 32, narrowestWithDetails = 450;
    constexpr auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    juce::Rectangle<int> row (width, height);
    fillItemBackground (g, row, selected, false);

    const auto iconArea = row.removeFromLeft (iconColumnWidth).reduced (3).toFloat();
    g.setColour (textColour);

    if (icon != nullptr && icon->isValid())
        g.drawImage (*icon, iconArea, placement);
    else if (const auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
        drawable->drawWithin (g, iconArea, placement, 1.0f);

    if (width > narrowestWithDetails && ! isDirectory)
    {
        g.setColour (textColour.withAlpha (secondaryTextAlpha));
        g.setFont (smallFont);
        g.drawFittedText (time, row.removeFromRight (width / 5).withTrimmedRight (2 * cellPadding),
                          juce::Justification::centredRight, 1);
        g.drawFittedText (size, row.removeFromRight (width / 8).withTrimmedRight (2 * cellPadding),
                          juce::Justification::centredRight, 1);
    }

    g.setColour (textColour);
    g.setFont (baseFont.withHeight (std::min (baseFont.getHeight(), (float) height * 0.8f)));
    g.drawFittedText (fileName, row, juce::Justification::centredLeft, 1);
}

//==============================================================================
// Scroll-bar arrows, which only a scroll bar told to show them has

void BaseLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar&, int width, int height, int direction,
                                           bool, bool mouseOver, bool down)
{
    // Its three corners in proportions of the button, for the directions up, right, down and left.
    constexpr std::array<juce::Point<float>, 3> corners[] {
        { { { 0.5f, 0.2f }, { 0.1f, 0.7f }, { 0.9f, 0.7f } } },
        { { { 0.8f, 0.5f }, { 0.3f, 0.1f }, { 0.3f, 0.9f } } },
        { { { 0.5f, 0.8f }, { 0.1f, 0.3f }, { 0.9f, 0.3f } } },
        { { { 0.2f, 0.5f }, { 0.7f, 0.1f }, { 0.7f, 0.9f } } },
    };

    if (direction < 0 || direction >= (int) std::size (corners))
        return;

    const auto scale = juce::AffineTransform::scale ((float) width, (float) height);
    const auto& [a, b, c] = corners[(size_t) direction];

    juce::Path arrow;
    arrow.addTriangle (a.transformedBy (scale), b.transformedBy (scale), c.transformedBy (scale));

    g.setColour (getFaceColour (mouseOver, down));
    g.fillPath (arrow);
    g.setColour (thumbColour);
    g.strokePath (arrow, juce::PathStrokeType (1.0f));
}

int BaseLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar& bar)
{
    return 2 * std::min (bar.getWidth(), bar.getHeight());
}

int BaseLookAndFeel::getScrollbarButtonSize (juce::ScrollBar& bar)
{
    return 2 + (bar.isVertical() ? bar.getWidth() : bar.getHeight());
}

//==============================================================================
// The file browser's header and layout

juce::AttributedString BaseLookAndFeel::createFileChooserHeaderText (const juce::String& title,
                                                                     const juce::String& instructions)
{
    constexpr float titleHeight = 17.0f, instructionsHeight = 14.0f;
    const auto colour = findColour (juce::FileChooserDialogBox::titleTextColourId, nullptr);

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (title + "\n\n", juce::Font (titleHeight, juce::Font::bold), colour);
    text.append (instructions, juce::Font (instructionsHeight), colour);
    return text;
}

void BaseLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                  juce::DirectoryContentsDisplayComponent* list,
                                                  juce::FilePreviewComponent* preview, juce::ComboBox* currentPathBox,
                                                  juce::TextEditor* filenameBox, juce::Button* goUpButton)
{
    constexpr int margin = 8, gap = 4, controlHeight = 22, upButtonWidth = 50, filenameLabelWidth = 50;

    auto area = juce::Rectangle<int> (browser.getWidth(), browser.getHeight()).reduced (margin, 0);

    if (preview != nullptr)
    {
        preview->setBounds (area.removeFromRight (area.getWidth() / 3));
        area.removeFromRight (gap);
    }

    auto top = area.withTop (gap).withHeight (controlHeight);
    goUpButton->setBounds (top.removeFromRight (upButtonWidth));
    currentPathBox->setBounds (top.withTrimmedRight (6));

    auto y = top.getBottom() + gap;

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
    {
        listComponent->setBounds (area.getX(), y, area.getWidth(), browser.getHeight() - y - controlHeight - margin);
        y = listComponent->getBottom() + gap;
    }

    filenameBox->setBounds (area.getX() + filenameLabelWidth, y, area.getWidth() - filenameLabelWidth, controlHeight);
}

} // namespace cmn
