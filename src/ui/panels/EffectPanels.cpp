#include "ui/panels/EffectPanels.h"

#include "ui/panels/VyrCabinetEditor.h"
#include "ui/panels/VyrFourteenAmpEditor.h"
#include "ui/panels/VyrNameDisplayEditor.h"

#include "res/PanelPlaces.h"

namespace vyr
{

namespace
{
using namespace panels;

/** The behaviour beyond the base's that a panel adds. */
enum class Kind
{
    plain,
    twoChannels,
    impulse,
    cabinet,
    detailedCabinet,
    selector
};

struct Panel
{
    EffectTypeId typeId;
    const PanelLayout& layout;
    int picture; ///< Of the layout's pictures.
    Kind kind;
};

using enum EffectTypeId;
using enum Kind;

// clang-format off
const Panel panelTable[] {
    { ampCstClean,       jcCleanLayout,      0, plain },
    { ampPvNum,          pvNumLayout,        0, plain },
    { ampComet,          cometLayout,        0, plain },
    { ampBogdan,         bogdanLayout,       0, plain },
    { ampPantera,        panteraLayout,      0, plain },
    { ampFourteen,       fourteenLayout,     0, twoChannels },
    { ampMegaBlackface,  megaBlackLayout,    0, plain },
    { impulseResponse,   impulseLayout,      0, impulse },
    { irCabGuitarMono,   cabinetLayout,      0, cabinet },
    { irCabGuitarMonoEx, hdCabinetLayout,    0, detailedCabinet },
    { graphEqGuitar,     guitarEqLayout,     0, plain },
    { noiseReduction,    noiseReducerLayout, 0, plain },
    { gain,              boosterLayout,      0, plain },
    { compressor,        compressorLayout,   0, plain },
    { volumePedal,       volumeLayout,       0, plain },
    { driveTubeOd,       tScreamLayout,      0, plain },
    { edgeDrive,         edgeDriveLayout,    0, plain },
    { shreder,           shrederLayout,      0, plain },
    { wickedRat,         wickedRatLayout,    0, plain },
    { zulusDrive,        zulusLayout,        0, plain },
    { vordaDist,         vordaDistLayout,    0, plain },
    { splitter2,         splitterLayout,     0, plain },
    { modDelay,          modDelayLayout,     0, plain },
    { biChorus,          chorusLayout,       0, selector },
    { phaserBlkOrg,      phaserLayout,       0, selector },
    { reverbSpring,      reverbLayout,       0, plain },
    { reverbCanyon,      reverbLayout,       1, plain },
    { reverbChamber,     reverbLayout,       2, plain },
    { reverbHall,        reverbLayout,       3, plain },
    { reverbPlate,       reverbLayout,       4, plain },
    { reverbRoom,        reverbLayout,       5, plain },
    { reverbArena,       reverbLayout,       6, plain },
};
// clang-format on

std::shared_ptr<VyrEffectEditor> make (const Panel& panel, EffectPanelHost& host, std::shared_ptr<VyrEffectInfo> effect)
{
    using Style = VyrNameDisplayEditor::Style;
    const auto& layout = panel.layout;
    const auto& picture = layout.pictures[(size_t) panel.picture];

    switch (panel.kind)
    {
        case twoChannels:
            return std::make_shared<VyrFourteenAmpEditor> (host, std::move (effect), layout, picture);
        case impulse:
            return std::make_shared<VyrNameDisplayEditor> (host, std::move (effect), layout, picture, Style::impulse);
        case cabinet:
            return std::make_shared<VyrCabinetEditor> (host, std::move (effect), layout, picture, false);
        case detailedCabinet:
            return std::make_shared<VyrCabinetEditor> (host, std::move (effect), layout, picture, true);
        case selector:
            return std::make_shared<VyrNameDisplayEditor> (host, std::move (effect), layout, picture, Style::mode);
        case plain:
            break;
    }

    return std::make_shared<VyrEffectEditor> (host, std::move (effect), layout, picture);
}
} // namespace

std::shared_ptr<VyrEffectEditor> createEffectEditor (EffectPanelHost& host, std::shared_ptr<VyrEffectInfo> effect)
{
    if (effect == nullptr)
        return nullptr;

    const auto found = std::ranges::find (panelTable, effect->getTypeId(), &Panel::typeId);
    return found != std::end (panelTable) ? make (*found, host, std::move (effect)) : nullptr;
}

std::vector<EffectTypeId> getTypesWithPanels()
{
    std::vector<EffectTypeId> types;
    std::ranges::transform (panelTable, std::back_inserter (types), &Panel::typeId);
    return types;
}

} // namespace vyr
