#pragma once

#include "binding/import.h"

namespace live {

/// `os.path.join`: a name that begins with "/" stands alone.
inline Value join_path(const Value& directory, const Value& name) {
    static constinit Import paths{"os.path"};
    return paths.call<"join">(directory, name);
}

} // namespace live
