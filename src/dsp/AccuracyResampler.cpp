#include "dsp/AccuracyResampler.h"

namespace cmn
{

AccuracyResampler::AccuracyResampler (int converterType) : state (src_new (converterType, 1, &error), src_delete) {}

FramesConverted AccuracyResampler::process (const float* input, float* output, int inputFrames, double ratio,
                                            int outputFrames) noexcept
{
    if (state == nullptr || input == nullptr || output == nullptr)
        return {};

    SRC_DATA data {};
    data.data_in = input;
    data.data_out = output;
    data.input_frames = inputFrames;
    data.output_frames = outputFrames;
    data.src_ratio = ratio;
    error = src_process (state.get(), &data);

    return { static_cast<int> (data.input_frames_used), static_cast<int> (data.output_frames_gen) };
}

void AccuracyResampler::reset() noexcept
{
    error = src_reset (state.get());
}

} // namespace cmn
