// The chunk that a host keeps of the plug-in in its project, with the preset inside it.
#include "fuzz/FuzzSupport.h"
#include "model/VyrEffectFactory.h"
#include "model/VyrPresetData.h"
#include "plugin/PluginState.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static const vyr::VyrEffectFactory factory ({});

    const auto state = vyr::PluginState::read (fuzz::toSpan (data, size));

    if (state.preset != nullptr)
        vyr::VyrPresetData (factory, *state.preset);

    if (state.levels.has_value())
        vyr::toInputMode (static_cast<int> (state.levels->inputMode));

    return 0;
}
