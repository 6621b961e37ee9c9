// A picture from a web host, read as an avatar is: its header first, and decoded only when its size fits.
#include "fuzz/FuzzSupport.h"
#include "online/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    constexpr int maxSide = 64;

    if (const auto bytes = fuzz::toBlock (data, size); cmn::fitsImageSize (bytes, maxSide))
    {
        const auto picture = cmn::decodeWebPicture (bytes);

        if (picture.getWidth() > maxSide || picture.getHeight() > maxSide)
            abort();
    }

    return 0;
}
