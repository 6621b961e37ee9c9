#pragma once

#include "engine/CreateEffect.h"
#include "models/VyrEffectDspChain.h"
#include "support/Analysis.h"

namespace test
{

/** A bare mono model, set by row and step, for what the catalogue does not offer. The program must link vorda_engine.
 */
class ModelPlayer
{
public:
    using Steps = std::map<int, int>;

    static constexpr int blockSize = 64;

    explicit ModelPlayer (vyr::EffectTypeId typeId, const Steps& steps = {}, double rate = defaultRate)
        : model (vyr::createEffect (typeId, rate))
    {
        set (steps);
        model->prepare (rate, blockSize);
    }

    vyr::VyrEffectDsp& getModel() const { return *model; }

    /** Returns when new stages are ready for the next block. The last fade must be over. */
    void set (const Steps& steps)
    {
        for (const auto& [row, step] : steps)
            model->setCurrentStep (row, step);

        if (const auto* const composite = dynamic_cast<const vyr::VyrEffectDspChain*> (model.get()))
            while (composite->isUpdating())
                juce::Thread::sleep (1);
    }

    Signal play (const Signal& input)
    {
        Signal output (input.size());

        for (size_t done = 0; done < input.size(); done += blockSize)
        {
            const auto* const in = &input[done];
            auto* const out = &output[done];
            model->process ({}, &in, &out, std::min (blockSize, static_cast<int> (input.size() - done)));
        }

        return output;
    }

    /** The second half of half a second of a sine. */
    Signal playSine (double frequency, float amplitude)
    {
        const auto length = juce::roundToInt (model->getSampleRate() / 2.0f);
        const auto output = play (sine (frequency, amplitude, length, model->getSampleRate()));
        return { output.begin() + length / 2, output.end() };
    }

    double measureGainDb (double frequency, float amplitude)
    {
        return levelAtDb (playSine (frequency, amplitude), frequency, model->getSampleRate()) - toDb (amplitude);
    }

private:
    std::shared_ptr<vyr::VyrEffectDsp> model;
};

/** Full-scale noise with samples in it that no converter delivers. */
inline Signal hostileInput (int length)
{
    using Limits = std::numeric_limits<float>;
    auto signal = noise (1.0f, length);

    for (size_t i = 0; const auto sample : { Limits::quiet_NaN(), Limits::infinity(), Limits::lowest(), Limits::min() })
        signal.at (i += 50) = sample;

    return signal;
}

} // namespace test
