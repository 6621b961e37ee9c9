#pragma once

namespace cmn
{

/** A list whose drags describe one audio file, by its full path. Views that play audio files take such drags as they
    take files dropped from outside the program. */
class AudioFileDragSource
{
public:
    virtual ~AudioFileDragSource() = default;
};

} // namespace cmn
