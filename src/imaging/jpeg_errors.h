#pragma once

// The JPEG reader's and writer's shared handling of libjpeg's failures.
// libjpeg reports a fatal error by calling error_exit, which must not return.
// Here it jumps back with longjmp to the function that started the work; the
// frames in between are the library's own C frames, so no destructor is
// skipped. That function then destroys the codec object and throws
// jpegFailure().

#include "imaging/picture_error.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace quiltara::imaging {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int code = 0;
    bool tooManyScans = false;
    bool allRowsRead = false; // data missing after the last row (the end marker) is no loss
    char text[JMSG_LENGTH_MAX] = {};
};

// Routes the codec's errors and warnings to errors.
void installErrors(jpeg_common_struct& codec, ErrorManager& errors);

// The described message codes: the meaning of a failure decides its number.
PictureError jpegFailure(const ErrorManager& errors);

} // namespace quiltara::imaging
