// Feeds arbitrary bytes to the BMP reader: it may refuse them, but must never crash or read
// outside them.
#include "platform/graphics/Bmp.h"
#include "platform/rtl/Exception.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    try {
        const TBitmap picture = DecodeBmp({data, size});
        // Every pixel must be there: touching the last one checks the picture's own size.
        if (!picture.Empty()) (void)picture.Pixel(picture.Width() - 1, picture.Height() - 1);
    } catch (const Exception &) {
    }
    return 0;
}
