#pragma once

#include "PanelPrint.h"
#include "ui/panels/VyrEffectEditor.h"

#include <algorithm>
#include <stdexcept>

namespace test
{

/** The room that the preset page gives a panel in a new player's first window, where the lamps are largest beside
    the picture.
*/
inline const juce::Rectangle<int> firstWindowRoom { 985, 316 };

/** The size of a picture that the page fits into this room, keeping its aspect. */
inline juce::Rectangle<int> fitInto (juce::Rectangle<int> picture, juce::Rectangle<int> room)
{
    return juce::RectanglePlacement (juce::RectanglePlacement::centred)
        .appliedTo (picture.toFloat(), room.toFloat())
        .getSmallestIntegerContainer()
        .getIntersection (room)
        .withZeroOrigin();
}

/** What the artwork of this picture prints, and where. Throws if the picture has no print. */
inline const panelprint::Picture& findPrint (const char* picture)
{
    const auto found = std::ranges::find_if (panelprint::pictures, [picture] (const auto& print)
                                             { return juce::String (print.name) == picture; });

    if (found == std::end (panelprint::pictures))
        throw std::runtime_error ("No print for that picture");

    return *found;
}

/** A box of the print on a panel of its current size, as the panel places its controls. */
inline juce::Rectangle<int> onPanel (const panelprint::Box& box, const juce::Component& panel)
{
    return vyr::VyrEffectEditor::placeOnPanel (box.x, box.y, box.width, box.height, panel.getLocalBounds());
}

} // namespace test
