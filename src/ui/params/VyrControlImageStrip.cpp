#include "ui/params/VyrControlImageStrip.h"

namespace vyr
{

VyrControlImageStrip::VyrControlImageStrip (int resourceId, juce::Rectangle<double> boundsOnPanel,
                                            juce::Rectangle<int> frameDrawBox)
    : relativeBounds (boundsOnPanel),
      drawBox (frameDrawBox),
      picture (resourceId)
{
}

juce::Rectangle<int> VyrControlImageStrip::getFirstFrame() const noexcept
{
    return { picture.getFrameWidth(), picture.getFrameHeight() };
}

bool VyrControlImageStrip::isVertical() const noexcept
{
    return picture.getImage().getWidth() == picture.getFrameWidth();
}

int VyrControlImageStrip::getFrameCount() const noexcept
{
    const auto frame = getFirstFrame();

    if (frame.isEmpty())
        return 0;

    const auto& image = picture.getImage();
    return isVertical() ? image.getHeight() / frame.getHeight() : image.getWidth() / frame.getWidth();
}

int VyrControlImageStrip::getFrameIndex (double position) const noexcept
{
    constexpr double roundingError = 1.0e-9;
    return (int) std::ceil ((getFrameCount() - 1) * position - roundingError);
}

void VyrControlImageStrip::drawFrame (juce::Graphics& g, int index, juce::Rectangle<float> destination) const
{
    if (! juce::isPositiveAndBelow (index, getFrameCount()) || destination.isEmpty())
        return;

    const auto first = getFirstFrame();
    const auto source = isVertical() ? first.withY (index * first.getHeight()) : first.withX (index * first.getWidth());
    const auto frame = first.toFloat();
    const auto box = drawBox.isEmpty() ? frame : drawBox.toFloat();
    const auto fit =
        juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (frame, destination);
    const auto scale = fit.mat00;

    g.drawImageTransformed (picture.getImage().getClippedImage (source),
                            fit.scaled (box.getWidth() / frame.getWidth(), box.getHeight() / frame.getHeight())
                                .translated (box.getPosition() * scale));
}

} // namespace vyr
