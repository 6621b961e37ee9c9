#pragma once

#include "app/WelcomeViewBase.h"

namespace vyr
{

/** The view that the main window shows until the device is open: the grille cloth, tiled. Message thread. */
class VyrWelcomeViewImpl : public cmn::WelcomeViewBase
{
public:
    VyrWelcomeViewImpl();

    void paint (juce::Graphics&) override;

    /** Rows and columns of tiles three pictures wide and high from the top left; those at the right and bottom edges
        take what is left, and each shows the whole picture. */
    static std::vector<juce::Rectangle<int>> getTiles (juce::Rectangle<int> area, int imageWidth, int imageHeight);

private:
    juce::Image background;
};

} // namespace vyr
