#include "ui/chain/VyrChainButtons.h"

#include "res/Icons.h"
#include "res/Images.h"
#include "ui/chain/EffectTile.h"
#include "ui/chain/VyrChainSegmentComp.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrChainButton::VyrChainButton (bool readOnly) : Button ({})
{
    setWantsKeyboardFocus (false);
    setEnabled (! readOnly);

    if (! readOnly)
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

//==============================================================================
VyrActiveLedButton::VyrActiveLedButton (const VyrEffectComp& effectComp, bool readOnly)
    : VyrChainButton (readOnly),
      owner (effectComp),
      offImage (res::effectLedOff),
      onImage (res::effectLedOn)
{
}

juce::String VyrActiveLedButton::getTooltip()
{
    return isEnabled() ? owner.getSwitchText() : juce::String();
}

void VyrActiveLedButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto side = std::round (0.85f * (float) std::min (getWidth(), getHeight()));
    drawPictureSmoothly (g, (owner.isEffectOn() ? onImage : offImage).getImage(),
                         getLocalBounds().toFloat().withSizeKeepingCentre (side, side));
}

//==============================================================================
juce::String VyrFavoriteButton::getTooltip()
{
    return owner.isFavourite() ? TRANS ("Remove from favorites") : TRANS ("Add to favorites");
}

void VyrFavoriteButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    const juce::Colour gold (0xffffd264), pressedGold (0xffb69647), goldOutline (0xffaa8c42);
    const auto bounds = getLocalBounds().toFloat();
    const auto size = bounds.reduced ((float) cmn::textHeightUnits (0.1f)).getWidth();
    const auto favourite = owner.isFavourite();

    if (over || down)
    {
        g.setColour (juce::Colours::black.withAlpha (down ? 0.25f : 0.1f));
        g.fillEllipse (bounds);
    }

    juce::Path star;
    star.addStar (bounds.getCentre(), 5, 0.2f * size, 0.5f * size);

    if (favourite || down)
    {
        g.setColour (down ? pressedGold : gold);
        g.fillPath (star);
    }

    g.setColour (favourite ? goldOutline : cmn::currentLookAndFeel().outlineColour.brighter (0.4f));
    g.strokePath (star, juce::PathStrokeType (1.0f));
}

//==============================================================================
VyrBypassBranchButton::VyrBypassBranchButton (const VyrChainSegmentComp& splitter, bool readOnly, int branchIndex)
    : VyrChainButton (readOnly),
      segment (splitter),
      branch (branchIndex),
      lamp (res::bypassLamp)
{
}

void VyrBypassBranchButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto& strip = lamp.getImage();
    const auto frame = strip.getBounds().withHeight (strip.getHeight() / 2);
    drawPictureSmoothly (
        g, strip.getClippedImage (frame.withY (segment.isBranchBypassed (branch) ? 0 : frame.getHeight())),
        getLocalBounds().toFloat());
}

//==============================================================================
VyrChainItemMenuButton::VyrChainItemMenuButton() : SvgDrawableButton (res::iconContextMenu, 65)
{
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

} // namespace vyr
