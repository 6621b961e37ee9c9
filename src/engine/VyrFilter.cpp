#include "engine/VyrFilter.h"

#include "engine/CreateEffect.h"
#include "engine/VyrSplitter2.h"

namespace vyr
{

VyrFilter::VyrFilter (EffectTypeId effectTypeId, double sampleRate)
    : typeId (effectTypeId),
      model (createEffect (effectTypeId, sampleRate))
{
}

VyrFilter::VyrFilter (std::shared_ptr<VyrEffectDsp> effectModel)
    : typeId (effectModel->getTypeId()),
      model (std::move (effectModel))
{
}

void VyrFilter::prepare (double sampleRate, int blockSize)
{
    bypass.prepare (sampleRate, blockSize);
    monoBuffer.resize (static_cast<size_t> (blockSize));
    model->prepare (sampleRate, blockSize);
}

void VyrFilter::process (const ChainBlock& block)
{
    jassert (block.numSamples <= std::ssize (monoBuffer));
    bypass.process (block, [this] (const ChainBlock& wet) { processDsp (wet); });
}

void VyrFilter::processDsp (const ChainBlock& block)
{
    const float* inputs[] { block.inLeft, block.inRight, block.inMono };
    float* const outputs[] { block.outLeft, block.outRight };

    if (model->getNumInputs() == 1)
    {
        std::transform (block.inLeft, block.inLeft + block.numSamples, block.inRight, monoBuffer.begin(),
                        [] (float left, float right) { return 0.5f * left + 0.5f * right; });
        inputs[0] = inputs[1] = monoBuffer.data();
    }

    model->process (block.midi, inputs, outputs, block.numSamples);

    if (model->getNumOutputs() == 1)
        copySamples (block.outLeft, block.outRight, block.numSamples);
}

int VyrFilter::getCurrentStep (int index, ParamKind kind) const
{
    return kind == ParamKind::data ? model->getParameterRawValue (index) : model->getCurrentStep (index);
}

void VyrFilter::setParameterData (int index, const SharedMemBlock& block)
{
    model->setParameterData (index, block);
    model->setParameterRawValue (index, getHashOrZero (block));
}

void VyrFilter::applyParam (const VyrParamInfo& param, int tempo)
{
    const auto step = param.getModelStep (tempo);

    if (step == getCurrentStep (param.getIndex(), param.getKind()))
        return;

    if (param.getKind() == ParamKind::data)
        setParameterData (param.getIndex(), param.getData());
    else
        setCurrentStep (param.getIndex(), step);
}

std::span<VyrFilterChain> VyrFilter::getBranches() const noexcept
{
    auto* const splitter = dynamic_cast<VyrSplitter2*> (model.get());
    return splitter != nullptr ? splitter->getBranches() : std::span<VyrFilterChain> {};
}

void VyrFilter::setBranchCount (int count)
{
    if (auto* const splitter = dynamic_cast<VyrSplitter2*> (model.get()))
        splitter->setBranchCount (count);
}

FilterList VyrFilter::collectFilters() const
{
    FilterList nested;

    for (const auto& branch : getBranches())
        std::ranges::move (branch.collectFilters(), std::back_inserter (nested));

    return nested;
}

bool VyrFilter::isStructureDifferent (const VyrEffectInfo& effect) const
{
    const auto isSameBranch = [] (const VyrFilterChain& chain, const EffectList& effects)
    { return ! chain.isStructureDifferent (effects); };

    const auto hasOtherData = [this] (const auto& param)
    {
        return param->getKind() == ParamKind::data
               && param->getStep() != getCurrentStep (param->getIndex(), ParamKind::data);
    };

    return effect.getTypeId() != typeId || ! std::ranges::equal (getBranches(), effect.getBranches(), isSameBranch)
           || std::ranges::any_of (effect.getParams(), hasOtherData);
}

} // namespace vyr
