/*
 * Builds the ValueError for an oversized side, such as "width must be at most 32767 pixels".
 */
#include "platform/window_side.h"

#include "binding/error.h"
#include "binding/text.h"

namespace live {

void refuse_window_side(const char* side, int largest) {
    throw Error(ValueError, concat(side, " must be at most ", largest, " pixels"));
}

} // namespace live
