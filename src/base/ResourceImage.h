#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace cmn
{

/** A picture of the resource store, decoded once and shared for as long as any handle for its id lives.

    A film strip holds frames of equal size from top to bottom; any other picture is a single frame. Message thread.
*/
class ResourceImage
{
public:
    explicit ResourceImage (int resourceId);

    /** Decodes the given bytes, unless a picture with this id is in use already. */
    ResourceImage (int resourceId, const void* bytes, int numBytes);

    /** An invalid image when nothing could be decoded. */
    const juce::Image& getImage() const noexcept { return picture->image; }

    /** -1 when nothing could be decoded. */
    int getFrameWidth() const noexcept { return picture->frameWidth; }
    int getFrameHeight() const noexcept { return picture->frameHeight; }

private:
    struct Picture
    {
        juce::Image image;
        int frameWidth = -1, frameHeight = -1;
    };

    static Picture decode (const void* bytes, int numBytes);

    std::shared_ptr<const Picture> picture;
};

/** Decodes a picture anew on every call. An invalid image for an id that holds none. Any thread. */
juce::Image loadImageResource (int resourceId);

/** Finds the "frame_w=" and "frame_h=" text chunks ahead of a PNG's image data. What is not found becomes -1. */
void readPngFrameSize (const void* bytes, int numBytes, int& frameWidth, int& frameHeight);

} // namespace cmn
