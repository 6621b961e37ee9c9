#pragma once

#include "base/TextResource.h"
#include "engine/CreateFilter.h"
#include "model/Tempo.h"
#include "model/VyrGroupInfo.h"
#include "models/VyrEffectDspChain.h"
#include "res/Documents.h"
#include "support/Analysis.h"

#include <list>

namespace test
{

/** The length of a signal at the engine's rate. */
constexpr int seconds (double duration)
{
    return static_cast<int> (duration * defaultRate + 0.5);
}

/** Every entry of the catalogue, also those of the hidden groups, which the factory leaves out. */
inline const std::map<vyr::EffectTypeId, std::shared_ptr<vyr::VyrEffectInfo>>& getAllEntries()
{
    static std::list<vyr::VyrGroupInfo> groups;

    static const auto entries = []
    {
        std::map<vyr::EffectTypeId, std::shared_ptr<vyr::VyrEffectInfo>> found;
        const auto root = juce::parseXML (cmn::loadTextResource (res::effectCatalogue));

        for (const auto* element : root->getChildWithTagNameIterator ("group"))
        {
            groups.emplace_back().loadFromXml (*element);

            for (const auto& effect : groups.back().getEffects())
                found[effect->getTypeId()] = effect;
        }

        return found;
    }();

    return entries;
}

inline std::string getName (vyr::EffectTypeId typeId)
{
    return getAllEntries().at (typeId)->getName().toStdString();
}

struct StereoSignal
{
    Signal left, right;
};

/** One model in its chain element, set up as the device does it. The program must link vorda_engine. */
class EffectRig
{
public:
    /** Steps by the catalogue's names. Other parameters keep their defaults. */
    using Settings = std::map<juce::String, int>;

    static constexpr int blockSize = 64;

    /** A model outside the catalogue takes no settings. A splitter gets a booster in each branch. */
    explicit EffectRig (vyr::EffectTypeId typeId, const Settings& settings = {}, int tempo = vyr::defaultTempo)
    {
        if (getAllEntries().contains (typeId))
        {
            effect = getAllEntries().at (typeId)->clone();

            for (const auto& [name, step] : settings)
                getParam (name).setValue (step);

            for (auto& branch : effect->getBranches())
                branch = { getAllEntries().at (vyr::EffectTypeId::gain)->clone() };

            filter = vyr::createFilter (*effect, { defaultRate, tempo });
        }
        else
        {
            filter = std::make_shared<vyr::VyrFilter> (typeId, defaultRate);
        }

        filter->prepare (defaultRate, blockSize);
    }

    vyr::VyrFilter& getFilter() const { return *filter; }

    /** From any one thread, also while another plays. */
    void turn (const juce::String& name, int step)
    {
        getParam (name).setValue (step);
        filter->applyParam (getParam (name), vyr::defaultTempo);
    }

    /** Returns when the stages that a change asked for are ready for the next block. The last fade must be over. */
    void waitForStages() const
    {
        if (const auto* const composite = dynamic_cast<const vyr::VyrEffectDspChain*> (&filter->getModel()))
            while (composite->isUpdating())
                juce::Thread::sleep (1);
    }

    /** In place, without allocating; at most blockSize samples. */
    void process (float* left, float* right, int numSamples)
    {
        std::copy_n (left, numSamples, mono.begin());
        filter->process ({ midi, left, right, mono.data(), left, right, numSamples });
    }

    StereoSignal play (StereoSignal signal)
    {
        for (size_t done = 0; done < signal.left.size(); done += blockSize)
            process (&signal.left[done], &signal.right[done], std::min (blockSize, int (signal.left.size() - done)));

        return signal;
    }

    StereoSignal play (const Signal& signal) { return play (StereoSignal { signal, signal }); }

private:
    vyr::VyrParamInfo& getParam (const juce::String& name) const
    {
        for (const auto& param : effect->getParams())
            if (param->getName() == name)
                return *param;

        throw std::invalid_argument ("No parameter " + name.toStdString());
    }

    std::shared_ptr<vyr::VyrEffectInfo> effect;
    std::shared_ptr<vyr::VyrFilter> filter;
    juce::MidiBuffer midi;
    std::array<float, blockSize> mono;
};

/** The left output of a new effect. */
inline Signal playThrough (vyr::EffectTypeId typeId, const EffectRig::Settings& settings, const Signal& input)
{
    return EffectRig (typeId, settings).play (input).left;
}

/** What a new effect does to the level of a steady sine. */
inline double measureGainDb (vyr::EffectTypeId typeId, const EffectRig::Settings& settings, double frequency,
                             float amplitude = 0.1f)
{
    const auto output = playThrough (typeId, settings, sine (frequency, amplitude, seconds (0.6)));
    return levelAtDb (skip (output, seconds (0.3)), frequency) - toDb (amplitude);
}

} // namespace test
