// A preset blob, as cells, files, hosts and the forum hold it. What reads back must write and read again alike.
#include "fuzz/FuzzSupport.h"
#include "model/VyrEffectFactory.h"
#include "model/VyrPresetData.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static const vyr::VyrEffectFactory factory ({});

    vyr::VyrPresetData preset;

    if (! preset.readRawData (factory, vyr::VyrRawPresetData (data, size)))
        return 0;

    const auto written = preset.writeRawData();
    vyr::VyrPresetData again;

    if (! again.readRawData (factory, *written) || ! again.isEqual (preset))
        abort();

    return 0;
}
