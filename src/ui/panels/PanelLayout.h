#pragma once

#include "base/ResourceId.h"

#include <span>

namespace vyr::panels
{

/** What a place on a panel's picture is for. */
enum class PlaceRole
{
    parameter, ///< A knob, fader or switch of the parameter whose model index is the place's index.
    display,   ///< The parameter's text display, which the panel paints itself.
    onOff,     ///< The effect's footswitch.
    lamp,      ///< The lamp that shows whether the effect is on; a press switches it too.
    assign,    ///< Opens the controller assignment.
    menu,      ///< Opens the effect's menu.
    channel,   ///< The channel switch of a two-channel amplifier.
    previous,  ///< Steps a display back,
    next,      ///< or on,
    list,      ///< or opens its list.
    indicator  ///< A lamp that is lit while the parameter with the place's model index stands at its lit step.
};

/** Where one control sits, as its row in the artwork's layout table. */
struct ControlPlace
{
    PlaceRole role;
    int index;
    int litStep;
    cmn::ResourceId strip;

    /** Fractions of the panel's width and height. */
    double x, y, width, height;

    /** In pixels of a frame: the size to which the fitted frame is scaled, and how far it is moved. */
    struct
    {
        int x, y, width, height;
    } drawBox;

    /** Printed on the picture beside the control. */
    const char* caption;
};

/** One picture of a unit, at its size in pixels. */
struct PanelPicture
{
    const char* name;
    cmn::ResourceId image;
    int width, height;
};

/** A unit's pictures (a family of units shares its controls) and the places of its controls. */
struct PanelLayout
{
    const char* name;
    std::span<const PanelPicture> pictures;
    std::span<const ControlPlace> places;

    /** The first place of a button; null when the panel has none. */
    const ControlPlace* find (PlaceRole role) const noexcept
    {
        for (const auto& place : places)
            if (place.role == role)
                return &place;

        return nullptr;
    }

    /** The control or display of the parameter with this model index; null when the picture shows none. */
    const ControlPlace* findParameter (int modelIndex) const noexcept
    {
        for (const auto& place : places)
            if ((place.role == PlaceRole::parameter || place.role == PlaceRole::display) && place.index == modelIndex)
                return &place;

        return nullptr;
    }
};

} // namespace vyr::panels
