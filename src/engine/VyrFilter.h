#pragma once

#include "engine/Bypass.h"
#include "model/VyrEffectInfo.h"
#include "models/VyrEffectDsp.h"

namespace vyr
{

class VyrFilter;
class VyrFilterChain;

using FilterList = std::vector<std::shared_ptr<VyrFilter>>;

/** One element of a running chain. It owns an effect model, fits it to the stereo signal and fades it in and out.

    It is built and prepared before the audio thread gets it. While it plays, one other thread may switch it, set
    its parameters and compare it with a preset; the audio thread itself switches it and sets the parameters that a
    host's knob is bound to.
*/
class VyrFilter
{
public:
    VyrFilter (EffectTypeId effectTypeId, double sampleRate);
    explicit VyrFilter (std::shared_ptr<VyrEffectDsp> effectModel);

    EffectTypeId getTypeId() const noexcept { return typeId; }
    VyrEffectDsp& getModel() const noexcept { return *model; }

    void prepare (double sampleRate, int blockSize);

    /** Audio thread; at most the prepared number of samples. */
    void process (const ChainBlock&);

    /** With fade, the crossfade starts at the next block boundary. Without it, only while no audio runs. */
    void setOn (bool shouldBeOn, bool fade) noexcept { bypass.setOn (shouldBeOn, fade); }
    bool isOn() const noexcept { return bypass.isOn(); }

    void setCurrentStep (int index, int step) { model->setCurrentStep (index, step); }

    /** For a data parameter this is the hash of its block. */
    int getCurrentStep (int index, ParamKind kind) const;
    void setParameterData (int index, const SharedMemBlock& block);

    /** Sends a preset's parameter to the model, unless the model has that value already. */
    void applyParam (const VyrParamInfo& param, int tempo);

    /** The parallel chains inside a splitter; none for any other model. */
    std::span<VyrFilterChain> getBranches() const noexcept;
    void setBranchCount (int count);

    /** Every element nested in this one, depth first. */
    FilterList collectFilters() const;

    /** True if the effect cannot be reached by setting values: another type, other branches or other data. */
    bool isStructureDifferent (const VyrEffectInfo& effect) const;

private:
    void processDsp (const ChainBlock&);

    const EffectTypeId typeId;
    const std::shared_ptr<VyrEffectDsp> model;

    Bypass bypass;
    std::vector<float> monoBuffer;
};

} // namespace vyr
